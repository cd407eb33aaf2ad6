// Limits on the sizes and positions a page may give a window: nothing larger than
// the monitors together, nothing further off them than one desktop. A window
// 2147483647 wide makes the window system fail or the engine allocate without
// bound. Values are in one unit throughout (the shell uses logical px).
#pragma once

namespace hv {

// The bounding box of every monitor.
struct DesktopBounds {
    double x = 0, y = 0, w = 1920, h = 1080;
};

struct WindowBox {
    int x = 0, y = 0, w = 0, h = 0;
};

// A side between 1 and the desktop's side; NaN counts as 1.
int bounded_side(double v, double desktop_side);

// A coordinate between `origin - side` and `origin + side`, so a window is never
// more than one desktop away from the monitors; NaN counts as `origin`.
int bounded_coordinate(double v, double origin, double desktop_side);

// Both sides and both coordinates bounded as above.
WindowBox bounded_window(double x, double y, double w, double h, const DesktopBounds& d);

}  // namespace hv
