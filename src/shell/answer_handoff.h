// Large answers to a page go over the app's own scheme: the page channel would
// escape the JSON text once more and copy it through several encodings. The shell
// keeps the answer's text under a one-time token (lib/handoff_store) and sends only
// {id, via: token} over the channel; the page's bridge then asks
// hv://app/.hv/answer/<token>. That request is served once, only when the page of
// the window that asked made it (each page's interceptor claims the token for its
// own window), and only to the app's origin. The scheme never reaches the network.
#pragma once

#include <QWebEngineUrlRequestInterceptor>
#include <string>

#include "lib/handoff_store.h"

class QWebEngineUrlRequestJob;

namespace hv::shell {

// Answers at least this long (UTF-8 bytes) take the scheme's path. A request on the
// scheme costs about 6 ms before its first byte, the channel about 18 ms per MB
// (Qt 6.4, measured from a page): up to half a megabyte the channel is the faster.
inline constexpr size_t kHandedOverAnswer = 512 * 1024;
inline constexpr const char* kAnswerPath = "/.hv/answer/";

// 128 bits from the system's secure random source, as lowercase hex.
std::string randomToken();

// Per page: claims answer tokens for the page's own window, blocks every other ask
// under the answer path.
class AnswerGuard : public QWebEngineUrlRequestInterceptor {
    Q_OBJECT
public:
    AnswerGuard(HandoffStore& store, std::string label, QObject* parent)
        : QWebEngineUrlRequestInterceptor(parent), m_store(store), m_label(std::move(label)) {}
    void interceptRequest(QWebEngineUrlRequestInfo& info) override;

private:
    HandoffStore& m_store;
    std::string m_label;
};

// Serves a claimed answer; false when the job is not under the answer path.
bool serveAnswer(HandoffStore& store, QWebEngineUrlRequestJob* job);

}  // namespace hv::shell
