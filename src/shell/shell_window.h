// A top-level window of the shell: a frameless or decorated QWidget holding one web
// view. It reports its window events to the shell (moves, resizes, close requests,
// focus) and lets the shell veto a close.
#pragma once

#include <QPointer>
#include <QWidget>
#include <functional>
#include <string>

#include "lib/window_events.h"

class QWebEngineView;

namespace hv::shell {

class ShellPage;
class Bridge;

class ShellWindow : public QWidget {
    Q_OBJECT
public:
    ShellWindow(std::string label, QWidget* parent = nullptr);
    ~ShellWindow() override;

    const std::string& label() const { return m_label; }
    QWebEngineView* view() const { return m_view; }
    ShellPage* page() const { return m_page; }
    Bridge* bridge() const { return m_bridge; }
    void attach(QWebEngineView* view, ShellPage* page, Bridge* bridge);

    // Called for every window event; the answer may veto a close.
    std::function<WindowEventOutcome(const WindowEvent&)> onWindowEvent;
    // A close that nothing vetoes (and `destroy`) really closes.
    void forceClose();

protected:
    void moveEvent(QMoveEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    bool event(QEvent* e) override;

private:
    WindowEventOutcome report(WindowEvent ev);

    std::string m_label;
    QWebEngineView* m_view = nullptr;
    ShellPage* m_page = nullptr;
    Bridge* m_bridge = nullptr;
    bool m_forceClose = false;
};

}  // namespace hv::shell
