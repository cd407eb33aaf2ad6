// A web page locked to the app's origin: navigation elsewhere is refused, web links
// go to the system's programs through the opener's URL scope, `window.open` goes
// through popups.cpp, the web's dialogs are native boxes (page_dialogs.cpp), and
// console lines go to the log.
#pragma once

#include <QUrl>
#include <QWebEnginePage>

namespace hv::shell {

class Shell;
class ShellWindow;

class ShellPage : public QWebEnginePage {
    Q_OBJECT
public:
    ShellPage(Shell& shell, ShellWindow& window, QWebEngineProfile* profile, QObject* parent);
    ShellWindow& window() const { return m_window; }

protected:
    bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) override;
    QWebEnginePage* createWindow(WebWindowType type) override;
    void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel level, const QString& message, int line,
                                  const QString& source) override;
    void javaScriptAlert(const QUrl& securityOrigin, const QString& msg) override;
    bool javaScriptConfirm(const QUrl& securityOrigin, const QString& msg) override;
    bool javaScriptPrompt(const QUrl& securityOrigin, const QString& msg, const QString& defaultValue,
                          QString* result) override;

private:
    Shell& m_shell;
    ShellWindow& m_window;
};

// Sends the page's main frame back to its last app page whenever it ends up off
// the app's origin or a main-frame load fails (navigation.cpp).
void watchNavigation(ShellPage& page);
// An address of the bridge's own under "hv://app/.hv/", never a page.
bool isBridgeAddress(const QUrl& url);

}  // namespace hv::shell
