// The shell's implementation of the native logic's view of it (hv::AppHost,
// hv::WindowHost), on Qt widgets. GUI thread only, except where app_host.h says.
#pragma once

#include <QScreen>
#include <memory>

#include "core/window_bounds.h"
#include "lib/app_host.h"

namespace hv::shell {

class Shell;
class ShellWindow;

// The application as the native logic sees it. Threads of the logic (downloads, the
// drag follower) may hold it past the event loop, so the shell never deletes it: at
// shutdown it is detached, after which events and queued work are dropped.
AppHost* makeAppHost(Shell& shell);
void detachAppHost(AppHost* host);
std::shared_ptr<WindowHost> makeWindowHost(ShellWindow* window);

// The union of every screen, logical px: what window sizes and positions are
// bounded by (core/window_bounds.h). 1920 × 1080 at 0, 0 without a screen.
DesktopBounds desktopBounds();

// A monitor in physical pixels (Qt reports logical ones).
MonitorInfo monitorInfo(const QScreen* screen);

}  // namespace hv::shell
