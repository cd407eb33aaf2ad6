#include "shell/answer_handoff.h"

#include <QBuffer>
#include <QRandomGenerator>
#include <QWebEngineUrlRequestJob>

#include "shell/asset_scheme.h"

namespace hv::shell {

namespace {

// The token of an answer path, or empty for any other URL.
std::string answerToken(const QUrl& url) {
    if (!isAppUrl(url)) return {};
    const QString path = url.path(QUrl::FullyEncoded);
    const QLatin1String prefix(kAnswerPath);
    if (!path.startsWith(prefix)) return {};
    return path.mid(prefix.size()).toStdString();
}

bool underAnswerPath(const QUrl& url) {
    return isAppUrl(url) && url.path(QUrl::FullyEncoded).startsWith(QLatin1String("/.hv/"));
}

}  // namespace

std::string randomToken() {
    quint32 words[4];
    QRandomGenerator::system()->fillRange(words);
    static const char* hex = "0123456789abcdef";
    std::string out;
    for (quint32 w : words)
        for (int shift = 28; shift >= 0; shift -= 4) out += hex[(w >> shift) & 0xf];
    return out;
}

void AnswerGuard::interceptRequest(QWebEngineUrlRequestInfo& info) {
    const QUrl url = info.requestUrl();
    if (!underAnswerPath(url)) return;
    const std::string token = answerToken(url);
    if (token.empty() || !m_store.claim(token, m_label, HandoffStore::Clock::now())) info.block(true);
}

bool serveAnswer(HandoffStore& store, QWebEngineUrlRequestJob* job) {
    const QUrl url = job->requestUrl();
    if (!underAnswerPath(url)) return false;
    const std::string token = answerToken(url);
    std::optional<HandoffStore::Slot> slot;
    // Only the app's own pages ask for answers; the claim made by the asking page's
    // interceptor is what binds the answer to its window.
    if (!token.empty() && isAppUrl(job->initiator())) slot = store.take(token, HandoffStore::Clock::now());
    if (!slot) {
        job->fail(QWebEngineUrlRequestJob::RequestDenied);
        return true;
    }
    auto* buffer = new QBuffer(job);
    buffer->setData(QByteArray(slot->payload.data(), static_cast<qsizetype>(slot->payload.size())));
    buffer->open(QIODevice::ReadOnly);
    job->reply(QByteArrayLiteral("application/json"), buffer);
    return true;
}

}  // namespace hv::shell
