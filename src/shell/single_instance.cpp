#include "shell/single_instance.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QThread>
#include <cerrno>
#include <cstring>
#include <spdlog/spdlog.h>
#include <string>

namespace hv::shell {
namespace {

constexpr const char* kLockName = "halvoran-work.lock";
constexpr const char* kSocketName = "halvoran-work.sock";
// sockaddr_un holds 108 bytes with the terminating zero; keep a margin.
constexpr qsizetype kMaxSocketPath = 100;
constexpr QByteArrayView kAsk = "show\n";
constexpr QByteArrayView kAnswer = "shown\n";

QString lockPath(const QString& folder) { return folder + "/" + kLockName; }

qint64 readPid(int fd) {
    char buf[32] = {};
    ssize_t n = ::pread(fd, buf, sizeof buf - 1, 0);
    if (n <= 0) return 0;
    return std::strtoll(buf, nullptr, 10);
}

}  // namespace

struct SingleInstance::Held {
    QString folder;
    int fd = -1;
    QLocalServer* server = nullptr;
    ~Held() {
        if (server) {
            server->close();
            delete server;
        }
        // The lock file stays: removing it would let a start that opened it before
        // and one that creates it anew both take "the" lock.
        if (fd >= 0) ::close(fd);
    }
};

SingleInstance::SingleInstance(QStringList folders, QObject* parent) : QObject(parent) {
    for (QString& f : folders) {
        if (f.isEmpty()) continue;
        QString clean = QDir::cleanPath(QFileInfo(f).absoluteFilePath());
        if (!m_folders.contains(clean)) m_folders.push_back(clean);
    }
}

SingleInstance::~SingleInstance() { release(); }

void SingleInstance::release() {
    // In reverse, so a start that waits on the first folder finds the others free.
    while (!m_held.empty()) m_held.pop_back();
}

QString SingleInstance::socketPath(const QString& folder) {
    QString beside = folder + "/" + kSocketName;
    if (beside.toLocal8Bit().size() <= kMaxSocketPath) return beside;
    QByteArray id = QCryptographicHash::hash(folder.toUtf8(), QCryptographicHash::Sha256).toHex().left(24);
    return QDir::tempPath() + "/halvoran-work-" + QString::number(::getuid()) + "-" + QString::fromLatin1(id) + ".sock";
}

SingleInstance::Claim SingleInstance::claim(std::chrono::milliseconds wait) {
    QDeadlineTimer deadline(wait);
    for (const QString& folder : m_folders) {
        QDir().mkpath(folder);
        const QByteArray path = lockPath(folder).toLocal8Bit();
        int fd = ::open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        if (fd < 0) {
            // A folder we cannot write is one no other start of ours can write either.
            spdlog::warn("[instance] no lock in {}: {}", folder.toStdString(), std::strerror(errno));
            continue;
        }
        // Held: ask the holder. A holder that does not listen (yet), or hung up
        // without an answer, is asked again until the deadline, and a lock that
        // comes free meanwhile (its holder ended, or it was only looked at) is taken.
        bool owned = false;
        while (true) {
            if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
                owned = true;
                break;
            }
            if (errno != EWOULDBLOCK) {
                spdlog::warn("[instance] no lock in {}: {}", folder.toStdString(), std::strerror(errno));
                break;
            }
            m_holderPid = readPid(fd);
            m_heldFolder = folder;
            // A holder that went away before it answered (it was ending) frees the lock.
            const bool shown = askToShow(folder, deadline) == Asked::Shown;
            if (shown || deadline.hasExpired()) {
                ::close(fd);
                release();
                return shown ? Claim::HandedOver : Claim::NoAnswer;
            }
            QThread::msleep(50);
        }
        if (!owned) {
            ::close(fd);
            continue;
        }
        m_heldFolder.clear();
        m_holderPid = 0;
        // Ours now: the file names the holder for the messages of later starts.
        const std::string pid = std::to_string(::getpid()) + "\n";
        if (::ftruncate(fd, 0) != 0 || ::pwrite(fd, pid.data(), pid.size(), 0) < 0)
            spdlog::warn("[instance] lock {} not written: {}", path.constData(), std::strerror(errno));
        auto h = std::make_unique<Held>();
        h->folder = folder;
        h->fd = fd;
        m_held.push_back(std::move(h));
    }
    for (auto& h : m_held) listen(*h);
    return Claim::Owned;
}

void SingleInstance::listen(Held& h) {
    const QString name = socketPath(h.folder);
    // We hold the lock: a socket left at this path is one a crashed holder left.
    QLocalServer::removeServer(name);
    h.server = new QLocalServer();
    h.server->setSocketOptions(QLocalServer::UserAccessOption);
    if (!h.server->listen(name)) {
        spdlog::warn("[instance] a later start cannot reach this one at {}: {}", name.toStdString(),
                     h.server->errorString().toStdString());
        return;
    }
    QLocalServer* server = h.server;
    QObject::connect(server, &QLocalServer::newConnection, this, [this, server] {
        while (QLocalSocket* s = server->nextPendingConnection()) {
            QObject::connect(s, &QLocalSocket::disconnected, s, &QObject::deleteLater);
            QObject::connect(s, &QLocalSocket::readyRead, this, [this, s] {
                if (!s->canReadLine()) {
                    if (s->bytesAvailable() > 64) s->abort();  // not one of ours
                    return;
                }
                const QByteArray line = s->readLine(64);
                if (line == kAsk) {
                    spdlog::info("[instance] a later start asked for the main window");
                    if (onShow) onShow();
                    s->write(kAnswer.data(), kAnswer.size());
                    s->flush();
                }
                s->disconnectFromServer();
            });
        }
    });
}

SingleInstance::Asked SingleInstance::askToShow(const QString& folder, const QDeadlineTimer& deadline) {
    QLocalSocket s;
    s.connectToServer(socketPath(folder));
    if (!s.waitForConnected(static_cast<int>(std::min<qint64>(deadline.remainingTime(), 1000)))) return Asked::NotListening;
    s.write(kAsk.data(), kAsk.size());
    // False also when the question already went out; waiting for the answer tells.
    (void)s.waitForBytesWritten(static_cast<int>(deadline.remainingTime()));
    QByteArray got;
    while (!got.endsWith('\n') && !deadline.hasExpired()) {
        if (!s.waitForReadyRead(static_cast<int>(deadline.remainingTime()))) break;
        got += s.readAll();
    }
    return got == kAnswer ? Asked::Shown : Asked::NoReply;
}

}  // namespace hv::shell
