// A screen source for unit tests: pixel (x, y) of its desktop is blue = x,
// green = y (both mod 256), red = kRed, opaque, so a frame tells which rectangle
// was read. It counts the grabs and fails on request.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "platform/screen_source.h"

namespace hv::test {

class FakeScreen : public platform::ScreenSource {
public:
    static constexpr uint8_t kRed = 99;

    int grabs = 0;
    std::optional<std::string> fail;  // every grab answers this error
    std::function<void()> on_grab;    // runs at each grab, before it fails or reads
    Result<platform::ScreenRect> desktop = platform::ScreenRect{-1920, 0, 3840, 1080};

    Status grab(int32_t x, int32_t y, uint32_t w, uint32_t h, uint8_t* out) override {
        ++grabs;
        if (on_grab) on_grab();
        if (fail) return Error{*fail};
        for (uint32_t r = 0; r < h; ++r)
            for (uint32_t c = 0; c < w; ++c) {
                uint8_t* p = out + (size_t(r) * w + c) * 4;
                p[0] = uint8_t(x + int32_t(c)), p[1] = uint8_t(y + int32_t(r)), p[2] = kRed, p[3] = 255;
            }
        return ok_status();
    }
    Result<platform::ScreenRect> virtual_desktop() override { return desktop; }
    Result<std::optional<platform::ScreenRect>> primary_monitor() override {
        return std::optional<platform::ScreenRect>{};
    }
};

}  // namespace hv::test
