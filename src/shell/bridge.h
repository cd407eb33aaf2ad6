// The object a page reaches over its QWebChannel. One per window, bound to that
// window's label, so a page cannot speak for another window. Calls and answers are
// JSON text ({id, cmd, args} / {id, ok, value|error}).
#pragma once

#include <QObject>
#include <QString>
#include <set>
#include <string>

namespace hv::shell {

class Shell;
class ShellWindow;

class Bridge : public QObject {
    Q_OBJECT
public:
    Bridge(Shell& shell, ShellWindow& window);

    // Event names this window's page listens to; others are not delivered.
    bool listens(const std::string& event) const { return m_listening.count(event) > 0; }
    void setListening(const std::string& event, bool on);
    void clearListening() { m_listening.clear(); }

    // Answers a call. An answer ready before this returns travels back as the
    // return value (one channel message instead of two); a later one comes as the
    // `reply` signal.
    Q_INVOKABLE QString call(const QString& message);
    // A call too large for the channel's double encoding: the page keeps its text
    // under `token` and the shell reads it straight from the page (Shell::pullCall).
    Q_INVOKABLE void carry(const QString& token);

    void sendReply(const QString& json) {
        if (m_inCall) {
            m_syncAnswer = json;
            m_inCall = false;
            return;
        }
        Q_EMIT reply(json);
    }
    void sendEvent(const QString& name, const QString& payloadJson) { Q_EMIT event(name, payloadJson); }

Q_SIGNALS:
    void reply(const QString& json);
    void event(const QString& name, const QString& payloadJson);

private:
    Shell& m_shell;
    ShellWindow& m_window;
    std::set<std::string> m_listening;
    bool m_inCall = false;
    QString m_syncAnswer;
};

}  // namespace hv::shell
