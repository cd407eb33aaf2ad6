// `window.open` of a page: classified by browser_rules, then carried out. An app
// page is adopted by a new window of ours, so the opener keeps its handle on it
// (`w.print()`, `w.close()`, `w.document`) and the page gets the bridge like any
// window; web addresses go to the system's browser through the opener's scope.
#include <QWebEngineNewWindowRequest>
#include <QWebEnginePage>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>
#include <atomic>
#include <spdlog/spdlog.h>

#include "lib/app_config.h"
#include "lib/facility_args.h"
#include "shell/browser_features.h"
#include "shell/browser_rules.h"
#include "shell/facilities.h"
#include "shell/shell_core.h"
#include "shell/shell_page.h"
#include "shell/shell_window.h"

namespace hv::shell {

void dropOpener(QWebEnginePage& popupPage) {
    QWebEngineScript script;
    script.setName(QStringLiteral("hv-no-opener"));
    script.setInjectionPoint(QWebEngineScript::DocumentCreation);
    script.setWorldId(QWebEngineScript::MainWorld);
    script.setRunsOnSubFrames(false);
    // Setting it to null disowns the opener for the browsing context, not only for
    // this document: later documents of the pop-up have none either.
    script.setSourceCode(QStringLiteral("try { window.opener = null; } catch (e) {}"));
    popupPage.scripts().insert(script);
}

void openPopup(Shell& shell, ShellWindow& opener, QWebEngineNewWindowRequest& request) {
    const QUrl url = request.requestedUrl();
    const std::string text = url.toString(QUrl::FullyEncoded).toStdString();
    spdlog::info("[shell] {} asks to open {}", opener.label(), url.toDisplayString().toStdString());
    switch (classify_popup(text)) {
    case PopupTarget::Web:
        if (url_in_scope(shell.context().opener_url_scope, text)) openExternal(url);
        return;
    case PopupTarget::Refused:
        spdlog::warn("[shell] {} may not open {}", opener.label(), url.toDisplayString().toStdString());
        return;
    case PopupTarget::App: break;
    }

    static std::atomic<uint64_t> counter{0};
    WindowOptions o;
    o.label = popup_label(++counter);
    o.url = text;
    const QRect g = request.requestedGeometry();
    o.width = g.width() > 100 ? g.width() : 900;
    o.height = g.height() > 100 ? g.height() : 700;
    if (g.width() > 100 && g.height() > 100 && (g.x() || g.y())) {
        o.x = g.x();
        o.y = g.y();
    } else {
        o.center = true;
    }
    auto made = shell.createWindow(o, &request);
    if (!made) {
        spdlog::error("[shell] pop-up of {} failed: {}", opener.label(), made.error_text());
        return;
    }
    ShellWindow* win = made.value();
    spdlog::info("[shell] {} opened {} as {}", opener.label(), url.toDisplayString().toStdString(), o.label);
    QObject::connect(win->page(), &QWebEnginePage::titleChanged, win, [win](const QString& t) {
        win->setWindowTitle(t.size() <= static_cast<qsizetype>(facility::kMaxShownTitleChars)
                                ? t
                                : QString::fromStdString(facility::clip_shown_text(t.toStdString(), facility::kMaxShownTitleChars)));
    });
    // The page may close the window it was opened in (`window.close()`).
    QObject::connect(win->page(), &QWebEnginePage::windowCloseRequested, win, [win] { win->close(); });
}

}  // namespace hv::shell
