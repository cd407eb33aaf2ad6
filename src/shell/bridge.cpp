// The bridge's native end: a page's call (over the channel, or carried because it
// is large) decoded and sent to a facility or a command, and its answer back, large
// answers by way of the answer handoff (answer_handoff.h). GUI thread; a reply may
// be given on any thread and is sent from the GUI thread.
#include "shell/bridge.h"

#include <QPointer>
#include <QRegularExpression>
#include <QThread>
#include <QTimer>
#include <QWebEngineScript>
#include <atomic>
#include <memory>
#include <spdlog/spdlog.h>
#include <utility>

#include "core/json_text.h"
#include "lib/call_message.h"
#include "shell/answer_handoff.h"
#include "shell/asset_scheme.h"
#include "shell/facilities.h"
#include "shell/shell_core.h"
#include "shell/shell_page.h"
#include "shell/shell_window.h"

namespace hv::shell {
using nlohmann::json;

Bridge::Bridge(Shell& shell, ShellWindow& window) : m_shell(shell), m_window(window) {}

void Bridge::setListening(const std::string& event, bool on) {
    if (on)
        m_listening.insert(event);
    else
        m_listening.erase(event);
}

QString Bridge::call(const QString& message) {
    m_inCall = true;
    m_syncAnswer.clear();
    m_shell.handleCall(m_window, message.toStdString());
    m_inCall = false;
    return std::exchange(m_syncAnswer, QString());
}

void Bridge::carry(const QString& token) { m_shell.pullCall(m_window, token); }

void Shell::handleCall(ShellWindow& window, const std::string& message) {
    // Every message gets an answer, also one that is not a call at all: the answer
    // also returns as the channel call's value, so its caller settles without an id.
    CallMessage call = decode_call_message(message);
    QPointer<Bridge> bridge = window.bridge();
    auto answered = std::make_shared<std::atomic<bool>>(false);
    Reply reply = [this, bridge, label = window.label(), id = call.id, answered](Result<json> r) {
        if (answered->exchange(true)) return;
        json out = {{"id", id}, {"ok", r.ok()}};
        if (r.ok())
            out["value"] = std::move(r.value());
        else
            out["error"] = r.error_text();
        // Long plain strings (image text, a large settings section) are copied in
        // one piece instead of character by character (core/json_text.h).
        auto text = std::make_shared<std::string>(json_text(out));
        auto send = [this, bridge, label, id, text] {
            if (!bridge) return;
            if (text->size() < kHandedOverAnswer) {
                bridge->sendReply(QString::fromStdString(*text));
                return;
            }
            std::string token = m_answers.put(label, std::move(*text), HandoffStore::Clock::now());
            bridge->sendReply(QString::fromStdString(json{{"id", id}, {"via", token}}.dump(-1, ' ', false, json::error_handler_t::replace)));
            // Frees an answer its page never asked for, also when no other call follows.
            QTimer::singleShot(std::chrono::seconds(16), this, [this] { m_answers.sweep(HandoffStore::Clock::now()); });
        };
        if (QThread::currentThread() == thread())
            send();
        else
            post(send);
    };

    // Only the app's own pages reach native code.
    if (!window.page() || !isAppUrl(window.page()->url())) {
        reply(Error{"calls are accepted only from the app's own pages"});
        return;
    }
    if (call.error) {
        spdlog::warn("[shell] refused a call from {}: {}", window.label(), *call.error);
        reply(Error{*call.error});
        return;
    }
    const std::string& cmd = call.cmd;
    if (cmd.find('.') != std::string::npos) {
        if (!grant_allows(m_ctx.grants, window.label(), cmd)) {
            reply(Error{cmd + " not allowed on window " + window.label()});
            return;
        }
        runFacility(*this, window, cmd, call.args, reply);
        return;
    }
    CommandContext ctx{*m_host, window.label(), m_snapshot};
    if (!m_hooks.commands.dispatch(cmd, call.args, ctx, reply)) reply(Error{"Command " + cmd + " not found"});
}

void Shell::pullCall(ShellWindow& window, const QString& token) {
    static const QRegularExpression hex(QStringLiteral("^[0-9a-f]{32}$"));
    if (!window.page() || !hex.match(token).hasMatch()) return;
    // The page of the window that asked, as it is now: a document that replaced it
    // has no such token and gives nothing.
    QPointer<ShellWindow> w = &window;
    window.page()->runJavaScript(QStringLiteral("window.__hvCarried__ ? window.__hvCarried__('%1') : null").arg(token),
                                 QWebEngineScript::MainWorld, [this, w](const QVariant& text) {
                                     if (w && text.typeId() == QMetaType::QString) handleCall(*w, text.toString().toStdString());
                                 });
}

}  // namespace hv::shell
