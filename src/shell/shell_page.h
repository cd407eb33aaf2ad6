// A web page locked to the app's origin: navigation elsewhere is refused, web links
// go to the system's programs through the opener's URL scope, new windows are never
// opened by the engine itself, and console lines go to the log.
#pragma once

#include <QWebEnginePage>

namespace hv::shell {

class Shell;
class ShellWindow;

class ShellPage : public QWebEnginePage {
    Q_OBJECT
public:
    ShellPage(Shell& shell, ShellWindow& window, QWebEngineProfile* profile, QObject* parent);

protected:
    bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) override;
    QWebEnginePage* createWindow(WebWindowType type) override;
    void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel level, const QString& message, int line,
                                  const QString& source) override;

private:
    Shell& m_shell;
    ShellWindow& m_window;
};

}  // namespace hv::shell
