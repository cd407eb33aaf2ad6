// A window's main frame stays on the app's pages: one that ends up elsewhere (off
// the origin, on the engine's error page after a failed or blocked load) is sent
// back to the last app page it showed (lib/navigation_guard.h decides where).
#include <QObject>
#include <QTimer>
#include <QWebEngineLoadingInfo>
#include <memory>
#include <spdlog/spdlog.h>

#include "lib/navigation_guard.h"
#include "shell/asset_scheme.h"
#include "shell/shell_page.h"
#include "shell/shell_window.h"

namespace hv::shell {

bool isBridgeAddress(const QUrl& url) {
    return isAppUrl(url) && is_bridge_path(url.path(QUrl::FullyEncoded).toStdString());
}

void watchNavigation(ShellPage& page) {
    auto guard = std::make_shared<PageReturn>((appOrigin() + QStringLiteral("/index.html")).toStdString());
    QWebEnginePage* p = &page;
    const std::string label = page.window().label();
    auto goBack = [p, guard, label](const QUrl& where, const char* why) {
        const std::string to = guard->after_failure();
        if (to.empty()) {
            spdlog::error("[shell] {} keeps failing to show a page ({}); left as it is", label, why);
            return;
        }
        spdlog::warn("[shell] {} {} {}; back to {}", label, why, where.toDisplayString().toStdString(), to);
        QTimer::singleShot(0, p, [p, to] { p->load(QUrl(QString::fromStdString(to))); });
    };
    // Some ways to about:blank never ask acceptNavigationRequest (a frame's click
    // that targets the top, document.open): a main frame found off the app's
    // origin goes back too.
    QObject::connect(p, &QWebEnginePage::urlChanged, p, [guard, goBack](const QUrl& url) {
        if (isAppUrl(url)) {
            if (!isBridgeAddress(url)) guard->showed(url.toString(QUrl::FullyEncoded).toStdString());
            return;
        }
        if (url.isEmpty()) return;
        goBack(url, "left the app's origin for");
    });
    QObject::connect(p, &QWebEnginePage::loadingChanged, p, [guard, goBack](const QWebEngineLoadingInfo& info) {
        if (info.status() == QWebEngineLoadingInfo::LoadSucceededStatus && !info.isErrorPage() && isAppUrl(info.url()))
            guard->loaded();
        // A load replaced by another, refused by acceptNavigationRequest or turned
        // into a download is aborted (net::ERR_ABORTED): the page stays as it is.
        else if (info.status() == QWebEngineLoadingInfo::LoadFailedStatus &&
                 !(info.errorDomain() == QWebEngineLoadingInfo::InternalErrorDomain && info.errorCode() == -3))
            goBack(info.url(), ("failed to load (" + info.errorString().toStdString() + ")").c_str());
    });
}

}  // namespace hv::shell
