// What the shell adds to its pages beyond the bridge, each wired in by one call:
// pop-up windows for `window.open` (popups.cpp), saving downloads with a save
// dialog and a progress notice (downloads.cpp), `window.print()` through the
// print dialog (printing.cpp). The web's dialogs live on ShellPage
// (page_dialogs.cpp); the clipboard is a page setting (Shell::createWindow).
// All of it runs on the GUI thread.
#pragma once

class QWebEngineNewWindowRequest;
class QWebEngineProfile;
class QWebEnginePage;

namespace hv::shell {

class Shell;
class ShellWindow;

// `window.open` from `opener`'s page: an app page opens in a pop-up window of
// ours, an http(s) address in the system's browser, anything else nowhere.
void openPopup(Shell& shell, ShellWindow& opener, QWebEngineNewWindowRequest& request);

// A pop-up's page gives up its opener before any of its scripts run: the opener
// keeps its handle on the pop-up, but the pop-up has no way back to the opener's
// page and its bridge (a pop-up gets no facilities; the main window has them all).
void dropOpener(QWebEnginePage& popupPage);

// Saves what pages of `profile` download: a save dialog on the window of the
// page, defaulting to the user's Downloads folder, then a progress notice.
void watchDownloads(Shell& shell, QWebEngineProfile* profile);

// `window.print()` in `window`'s page opens the print dialog and prints the
// page; without a printer the dialog proposes a PDF file.
void watchPrintRequests(ShellWindow& window);

}  // namespace hv::shell
