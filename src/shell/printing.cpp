// `window.print()`: the print dialog of the page's window, then the engine prints
// the page. On a machine without printers the dialog comes with "print to file"
// chosen and a PDF named after the page in the Downloads folder. One printout per
// window at a time; the printer lives until the engine reports the end.
#include <QDir>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QStandardPaths>
#include <QWebEngineView>
#include <spdlog/spdlog.h>

#include "shell/browser_features.h"
#include "shell/browser_rules.h"
#include "shell/shell_window.h"

namespace hv::shell {
namespace {

void printPage(ShellWindow& window) {
    QWebEngineView* view = window.view();
    if (!view || view->property("hvPrinting").toBool()) return;
    const QString title = view->title().isEmpty() ? window.windowTitle() : view->title();

    auto* printer = new QPrinter(QPrinter::HighResolution);
    printer->setDocName(title);
    if (QPrinterInfo::availablePrinterNames().isEmpty()) {
        QString dir = QStandardPaths::writableLocation(QStandardPaths::DownloadLocation);
        QDir().mkpath(dir);
        printer->setOutputFileName(dir + "/" + QString::fromStdString(print_file_name(title.toStdString())));
    }
    QPrintDialog dialog(printer, &window);
    dialog.setWindowTitle(QStringLiteral("打印"));
    if (dialog.exec() != QDialog::Accepted) {
        delete printer;
        return;
    }
    view->setProperty("hvPrinting", true);
    auto done = std::make_shared<QMetaObject::Connection>();
    QPointer<ShellWindow> win(&window);
    *done = QObject::connect(view, &QWebEngineView::printFinished, view, [view, printer, done, win](bool ok) {
        QObject::disconnect(*done);
        view->setProperty("hvPrinting", false);
        const QString file = printer->outputFileName();
        delete printer;
        spdlog::info("[print] {}{}", ok ? "printed" : "failed", file.isEmpty() ? "" : " to " + file.toStdString());
        if (!ok && win) QMessageBox::warning(win, QStringLiteral("打印"), QStringLiteral("打印失败"));
    });
    view->print(printer);
}

}  // namespace

void watchPrintRequests(ShellWindow& window) {
    QWebEngineView* view = window.view();
    if (!view) return;
    // Queued: the dialog's own event loop should not run inside the engine's call.
    QPointer<ShellWindow> win(&window);
    QObject::connect(
        view, &QWebEngineView::printRequested, view,
        [win] {
            if (win) printPage(*win);
        },
        Qt::QueuedConnection);
}

}  // namespace hv::shell
