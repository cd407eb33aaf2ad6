/*
 * Turns Qt's move, resize, activation and close events into WindowEvent values and passes them to
 * the single callback onWindowEvent, with positions and sizes scaled to device pixels. Events go
 * through report, which stamps the window's label; the destructor fills it in itself. A close asks
 * the callback first unless forceClose has set its flag. With no callback set, events are dropped
 * and a close goes ahead.
 */
#include "shell/shell_window.h"

#include <QCloseEvent>
#include <QMoveEvent>
#include <QResizeEvent>
#include <QVBoxLayout>
#include <QWebEngineView>
#include <cmath>

namespace hv::shell {

ShellWindow::ShellWindow(std::string label, QWidget* parent) : QWidget(parent), m_label(std::move(label)) {
    // An accepted close also deletes the window, so pointers to it must not be kept past that
    // point.
    setAttribute(Qt::WA_DeleteOnClose, true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
}

ShellWindow::~ShellWindow() {
    // Members outlive this body, so the label and callback are still usable here; the answer is
    // ignored because nothing can be vetoed any more.
    if (onWindowEvent) {
        WindowEvent ev{WindowEvent::Kind::Destroyed, m_label};
        onWindowEvent(ev);
    }
}

void ShellWindow::attach(QWebEngineView* view, ShellPage* page, Bridge* bridge) {
    m_view = view;
    m_page = page;
    m_bridge = bridge;
    layout()->addWidget(view);
}

void ShellWindow::forceClose() {
    m_forceClose = true;
    close();
}

WindowEventOutcome ShellWindow::report(WindowEvent ev) {
    ev.label = m_label;
    return onWindowEvent ? onWindowEvent(ev) : WindowEventOutcome{};
}

void ShellWindow::moveEvent(QMoveEvent* e) {
    QWidget::moveEvent(e);
    const double dpr = devicePixelRatioF();
    QPoint p = frameGeometry().topLeft();
    WindowEvent ev{WindowEvent::Kind::Moved};
    // Rounds to the nearest pixel: x = 101 at a ratio of 1.5 gives 151.5, reported as 152.
    ev.x = static_cast<int32_t>(std::lround(p.x() * dpr));
    ev.y = static_cast<int32_t>(std::lround(p.y() * dpr));
    report(ev);
}

void ShellWindow::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    const double dpr = devicePixelRatioF();
    WindowEvent ev{WindowEvent::Kind::Resized};
    ev.w = static_cast<uint32_t>(std::lround(e->size().width() * dpr));
    ev.h = static_cast<uint32_t>(std::lround(e->size().height() * dpr));
    report(ev);
}

void ShellWindow::closeEvent(QCloseEvent* e) {
    if (!m_forceClose) {
        WindowEventOutcome out = report(WindowEvent{WindowEvent::Kind::CloseRequested});
        if (out.prevent_close) {
            e->ignore();
            return;
        }
    }
    e->accept();
}

bool ShellWindow::event(QEvent* e) {
    if (e->type() == QEvent::WindowActivate || e->type() == QEvent::WindowDeactivate) {
        WindowEvent ev{e->type() == QEvent::WindowActivate ? WindowEvent::Kind::Focused : WindowEvent::Kind::Blurred};
        ev.focused = e->type() == QEvent::WindowActivate;
        report(ev);
    }
    return QWidget::event(e);
}

}  // namespace hv::shell
