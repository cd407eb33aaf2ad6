// What the scroll test window shows, shared by the window program and the tests
// (which compute their ground truth from it): a chat history from the corpus
// generator, a fixed title bar above and a fixed bottom bar below the viewport.
#pragma once

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "chat_corpus.h"

namespace hv::test {

struct ScrollWindowSpec {
    uint32_t width = 360;
    uint32_t view = 420;        // viewport rows
    uint32_t title = 0;         // fixed rows above
    uint32_t bar = 0;           // fixed rows below
    uint8_t background = 245;
    uint64_t seed = 3;
    uint32_t steps = 8;         // content rows: steps × step_rows + view
    uint32_t step_rows = 250;
    uint32_t repeat = 1;        // identical bubbles per run
    uint32_t notch = 60;        // content rows per wheel notch
    uint32_t tail = 0;          // the content's last rows are plain background

    // The window program's arguments for this spec.
    std::vector<std::string> args() const {
        auto n = [](uint64_t v) { return std::to_string(v); };
        return {"--width", n(width), "--view", n(view), "--title", n(title), "--bar", n(bar), "--bg", n(background),
                "--seed", n(seed), "--steps", n(steps), "--step-rows", n(step_rows), "--repeat", n(repeat),
                "--notch", n(notch), "--tail", n(tail)};
    }
};

inline corpus::Scene scroll_window_scene(const ScrollWindowSpec& s) {
    corpus::SceneSpec c;
    c.width = s.width;
    c.title_rows = s.title;
    c.input_rows = s.bar;
    c.frame_height = s.title + s.view + s.bar;
    c.background = s.background;
    c.frames = s.steps + 1;
    c.step = s.step_rows;
    c.jitter = false;
    c.last_still = false;
    c.identical_run = s.repeat;
    c.tail_rows = s.tail;
    c.seed = s.seed;
    return corpus::make_scene(c);
}

// The window's picture with the content scrolled to `offset`.
inline Frame scroll_window_picture(const corpus::Scene& scene, const ScrollWindowSpec& s, uint32_t offset) {
    Frame f;
    f.width = s.width;
    f.height = s.title + s.view + s.bar;
    f.bgra.resize(size_t(f.width) * f.height * 4);
    const size_t stride = f.stride();
    std::copy(scene.title.bgra.begin(), scene.title.bgra.end(), f.bgra.begin());
    std::copy(scene.content.bgra.begin() + size_t(offset) * stride, scene.content.bgra.begin() + size_t(offset + s.view) * stride,
              f.bgra.begin() + size_t(s.title) * stride);
    std::copy(scene.input.bgra.begin(), scene.input.bgra.end(), f.bgra.begin() + size_t(s.title + s.view) * stride);
    return f;
}

// The long image of a perfect stitch that ends with the viewport at `offset`:
// title, content rows 0 … offset + view, bar.
inline Frame scroll_window_truth(const corpus::Scene& scene, const ScrollWindowSpec& s, uint32_t offset) {
    Frame f;
    f.width = s.width;
    const uint32_t rows = offset + s.view;
    f.height = s.title + rows + s.bar;
    const size_t stride = f.stride();
    f.bgra.insert(f.bgra.end(), scene.title.bgra.begin(), scene.title.bgra.end());
    f.bgra.insert(f.bgra.end(), scene.content.bgra.begin(), scene.content.bgra.begin() + size_t(rows) * stride);
    f.bgra.insert(f.bgra.end(), scene.input.bgra.begin(), scene.input.bgra.end());
    return f;
}

// The state file of the scroll window as key → number.
inline std::map<std::string, long> read_state(const std::string& path) {
    std::map<std::string, long> m;
    std::ifstream in(path);
    std::string k;
    long v;
    while (in >> k >> v) m[k] = v;
    return m;
}

}  // namespace hv::test
