// The shell's implementation of the native logic's view of it (hv::AppHost,
// hv::WindowHost), on Qt widgets. GUI thread only, except where app_host.h says.
#pragma once

#include <QScreen>
#include <memory>

#include "lib/app_host.h"

namespace hv::shell {

class Shell;
class ShellWindow;

std::unique_ptr<AppHost> makeAppHost(Shell& shell);
std::shared_ptr<WindowHost> makeWindowHost(ShellWindow* window);

// A monitor in physical pixels (Qt reports logical ones).
MonitorInfo monitorInfo(const QScreen* screen);

}  // namespace hv::shell
