#include "shell/shell_page.h"

#include <QWebEngineNewWindowRequest>
#include <spdlog/spdlog.h>

#include "shell/asset_scheme.h"
#include "shell/bridge.h"
#include "shell/browser_features.h"
#include "shell/facilities.h"
#include "shell/shell_core.h"
#include "shell/shell_window.h"

namespace hv::shell {

ShellPage::ShellPage(Shell& shell, ShellWindow& window, QWebEngineProfile* profile, QObject* parent)
    : QWebEnginePage(profile, parent), m_shell(shell), m_window(window) {
    // A new document has fresh listeners: forget the old page's subscriptions.
    connect(this, &QWebEnginePage::loadStarted, this, [this] {
        if (m_window.bridge()) m_window.bridge()->clearListening();
    });
    watchNavigation(*this);
    connect(this, &QWebEnginePage::newWindowRequested, this,
            [this](QWebEngineNewWindowRequest& request) { openPopup(m_shell, m_window, request); });
}

bool ShellPage::acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) {
    // The pages never submit forms to the shell; a posted form only reaches the
    // scheme's refusal and leaves the window on an error page without the bridge.
    if (isMainFrame && type == NavigationTypeFormSubmitted) {
        spdlog::warn("[shell] refused a form submission to {}", url.toDisplayString().toStdString());
        return false;
    }
    // The bridge's own addresses are fetched by its script, never shown as a page.
    if (isMainFrame && isBridgeAddress(url)) {
        spdlog::warn("[shell] refused navigation to {}", url.toDisplayString().toStdString());
        return false;
    }
    if (isAppUrl(url)) return true;
    if (url.scheme() == QLatin1String("about") || url.scheme() == QLatin1String("data")) return !isMainFrame;
    // Leaving the app's origin in the top frame is refused; a clicked web link goes to
    // the system's browser instead.
    if (isMainFrame) {
        if (type == NavigationTypeLinkClicked &&
            url_in_scope(m_shell.context().opener_url_scope, url.toString(QUrl::FullyEncoded).toStdString()))
            openExternal(url);
        spdlog::warn("[shell] refused navigation to {}", url.toDisplayString().toStdString());
        return false;
    }
    // Frames may show web content, which never gets the bridge (it is top-frame only).
    return url.scheme() == QLatin1String("https") || url.scheme() == QLatin1String("http");
}

QWebEnginePage* ShellPage::createWindow(WebWindowType) {
    // Every `window.open` is decided in newWindowRequested (popups.cpp); one left
    // unopened there opens nowhere.
    return nullptr;
}

void ShellPage::javaScriptConsoleMessage(JavaScriptConsoleMessageLevel level, const QString& message, int line,
                                         const QString& source) {
    const std::string text = message.toStdString();
    const std::string where = source.toStdString() + ":" + std::to_string(line);
    switch (level) {
    case ErrorMessageLevel: spdlog::error("[page] {} ({})", text, where); break;
    case WarningMessageLevel: spdlog::warn("[page] {} ({})", text, where); break;
    default: spdlog::debug("[page] {} ({})", text, where); break;
    }
}

}  // namespace hv::shell
