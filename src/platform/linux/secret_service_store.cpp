// Secret Service store over QtKeychain. Entries are (service, key) pairs; the value
// goes in as its UTF-8 bytes through the binary interface, so any text (NUL
// included) comes back byte for byte.
#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

#include <qt6keychain/keychain.h>

#include "platform/credential_store.h"

namespace hv::platform {
namespace {

struct JobOutcome {
    bool finished = false;
    QKeychain::Error error = QKeychain::NoError;
    QString text;
    QByteArray data;
};

std::string error_text(QKeychain::Error e, const QString& text) {
    std::string why = text.toStdString();
    switch (e) {
        case QKeychain::AccessDenied:
        case QKeychain::AccessDeniedByUser:
        case QKeychain::NoBackendAvailable:
            return "Couldn't access platform storage: " + why;
        default:
            return "Platform failure: " + why;
    }
}

class SecretServiceStore final : public CredentialStore {
public:
    SecretServiceStore(QString service, std::chrono::milliseconds timeout)
        : m_service(std::move(service)), m_timeout(timeout) {}

    Result<std::optional<std::string>> read(const std::string& key) override {
        auto* job = new QKeychain::ReadPasswordJob(m_service);
        job->setKey(QString::fromStdString(key));
        JobOutcome o = run(job, [](QKeychain::Job* j, JobOutcome& out) {
            out.data = static_cast<QKeychain::ReadPasswordJob*>(j)->binaryData();
        });
        if (o.error == QKeychain::EntryNotFound) return std::optional<std::string>();
        if (o.error != QKeychain::NoError) return Error{error_text(o.error, o.text)};
        std::string value(o.data.constData(), static_cast<size_t>(o.data.size()));
        o.data.fill('\0');
        return std::optional<std::string>(std::move(value));
    }

    Status write(const std::string& key, const std::string& value) override {
        auto* job = new QKeychain::WritePasswordJob(m_service);
        job->setKey(QString::fromStdString(key));
        QByteArray bytes(value.data(), static_cast<qsizetype>(value.size()));
        job->setBinaryData(bytes);
        bytes.fill('\0');
        JobOutcome o = run(job, nullptr);
        if (o.error != QKeychain::NoError) return Error{error_text(o.error, o.text)};
        return ok_status();
    }

    Status erase(const std::string& key) override {
        auto* job = new QKeychain::DeletePasswordJob(m_service);
        job->setKey(QString::fromStdString(key));
        JobOutcome o = run(job, nullptr);
        if (o.error == QKeychain::NoError || o.error == QKeychain::EntryNotFound) return ok_status();
        return Error{error_text(o.error, o.text)};
    }

    // A lookup of a key nobody stores opens the Secret Service session, which
    // costs the first real call 20–30 ms; its answer (not found) goes nowhere.
    void warm_up() override {
        auto* job = new QKeychain::ReadPasswordJob(m_service);
        job->setKey(QStringLiteral("hv-session-warm-up"));
        job->setAutoDelete(true);
        job->setInsecureFallback(false);
        job->start();
    }

private:
    using Collect = void (*)(QKeychain::Job*, JobOutcome&);

    // Starts `job` and waits for it in a local event loop. The job deletes itself
    // once finished; when the wait times out it is left to finish on its own,
    // its signal then reaching nobody (the connection dies with the loop).
    JobOutcome run(QKeychain::Job* job, Collect collect) {
        job->setAutoDelete(true);
        job->setInsecureFallback(false);
        JobOutcome out;
        QEventLoop loop;
        QObject::connect(job, &QKeychain::Job::finished, &loop, [&out, &loop, collect](QKeychain::Job* j) {
            out.finished = true;
            out.error = j->error();
            out.text = j->errorString();
            if (collect && out.error == QKeychain::NoError) collect(j, out);
            loop.quit();
        });
        QTimer timer;
        timer.setSingleShot(true);
        QObject::connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
        job->start();
        if (!out.finished) {
            timer.start(m_timeout);
            loop.exec(QEventLoop::ExcludeUserInputEvents);
        }
        if (!out.finished) {
            out.error = QKeychain::OtherError;
            out.text = QStringLiteral("the Secret Service did not answer in time");
        }
        return out;
    }

    QString m_service;
    std::chrono::milliseconds m_timeout;
};

}  // namespace

Result<std::unique_ptr<CredentialStore>> open_secret_service_store(const std::string& service,
                                                                   std::chrono::milliseconds timeout) {
    if (!QCoreApplication::instance()) return Error{"no Qt application object: the credential store needs its event loop"};
    return std::unique_ptr<CredentialStore>(new SecretServiceStore(QString::fromStdString(service), timeout));
}

}  // namespace hv::platform
