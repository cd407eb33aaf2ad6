// A synthetic chat corpus with ground truth, for the shift measurement and the
// stitchers (tests and benchmarks).
//
// A scene is a tall chat history (bubbles of random glyphs on a flat grey 245 or
// 250 background, runs of identical bubbles, long blank stretches) seen through a
// window with a fixed title bar and input box. Frames are cut from it at known
// content offsets: ±1 px jitter around a regular step, optionally one step with no
// overlap, a last frame that did not move, and a floating badge that appears at a
// fixed place from some frame on. The whole long image that a perfect stitcher
// would return is the title bar, the content seen, and the input box.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <vector>

#include "win_cap/frame.h"

namespace hv::corpus {

struct Rng {
    uint64_t s;
    uint64_t next() {
        s += 0x9E3779B97F4A7C15ull;
        uint64_t z = s;
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    int range(int lo, int hi) { return lo + int(next() % uint64_t(hi - lo + 1)); }  // inclusive
};

struct Bgr {
    uint8_t b, g, r;
};

inline void fill(Frame& f, int x0, int y0, int x1, int y1, Bgr c) {
    x0 = std::max(x0, 0), y0 = std::max(y0, 0);
    x1 = std::min<int>(x1, int(f.width)), y1 = std::min<int>(y1, int(f.height));
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            uint8_t* p = f.row(uint32_t(y)) + x * 4;
            p[0] = c.b, p[1] = c.g, p[2] = c.r, p[3] = 255;
        }
}

// A line of "glyphs": 12 × 14 cells of random strokes, so every line is unique.
inline void text_line(Frame& f, int x, int y, int chars, Bgr ink, Rng& rng) {
    for (int c = 0; c < chars; ++c) {
        int gx = x + c * 14;
        for (int k = 0; k < 4; ++k) {
            if (rng.next() & 1) fill(f, gx + rng.range(0, 10), y, gx + rng.range(0, 10) + 2, y + 14, ink);  // vertical
            else {
                int yy = y + rng.range(0, 12);
                fill(f, gx, yy, gx + 12, yy + 2, ink);  // horizontal
            }
        }
    }
}

struct SceneSpec {
    uint32_t width = 360;
    uint32_t frame_height = 480;
    uint32_t title_rows = 40;
    uint32_t input_rows = 60;
    uint8_t background = 245;
    uint32_t frames = 10;
    uint32_t step = 240;                     // content rows per scroll, before jitter
    bool jitter = true;                      // ±1 px around the step
    std::optional<uint32_t> no_overlap_at;   // this frame jumps past the previous one
    bool last_still = true;                  // the last frame repeats the one before
    std::optional<uint32_t> badge_from;      // frames from here on show the badge
    uint32_t identical_run = 4;              // bubbles per run of identical bubbles
    uint32_t blank_stretch = 100;            // rows of the longest empty stretches
    std::optional<uint32_t> last_step;       // rows of the last scroll (the end of a list)
    uint32_t tail_rows = 0;                  // the content's last rows are plain background
    uint64_t seed = 1;
};

struct Scene {
    SceneSpec spec;
    Frame content;                 // the chat history, width × content rows
    Frame title, input;            // the fixed bars
    std::vector<uint32_t> offsets; // content row at the top of each frame's window
    uint32_t window = 0;           // content rows visible in a frame

    // Frame i as captured.
    Frame frame(uint32_t i) const {
        Frame f;
        f.width = spec.width;
        f.height = spec.frame_height;
        f.bgra.resize(size_t(f.width) * f.height * 4);
        const size_t stride = f.stride();
        std::copy(title.bgra.begin(), title.bgra.end(), f.bgra.begin());
        std::copy(content.bgra.begin() + size_t(offsets[i]) * stride,
                  content.bgra.begin() + size_t(offsets[i] + window) * stride, f.bgra.begin() + size_t(spec.title_rows) * stride);
        std::copy(input.bgra.begin(), input.bgra.end(), f.bgra.begin() + size_t(spec.title_rows + window) * stride);
        if (spec.badge_from && i >= *spec.badge_from) {
            int x0 = int(spec.width * 80 / 100), y0 = int(spec.title_rows + 24);
            fill(f, x0, y0, int(spec.width * 95 / 100), y0 + 26, {60, 60, 230});
            Rng r{99};
            text_line(f, x0 + 6, y0 + 6, 2, {255, 255, 255}, r);
        }
        return f;
    }

    std::vector<Frame> frames() const {
        std::vector<Frame> v;
        for (uint32_t i = 0; i < offsets.size(); ++i) v.push_back(frame(i));
        return v;
    }

    // Content shift from frame i − 1 to frame i (0: did not move).
    int32_t shift(uint32_t i) const { return int32_t(offsets[i]) - int32_t(offsets[i - 1]); }
    bool overlaps(uint32_t i) const { return uint32_t(std::abs(shift(i))) + 60 < window; }

    // The long image of frames [0, last]: title, content rows seen, input box.
    Frame expected(uint32_t last) const {
        uint32_t end = 0;
        for (uint32_t i = 0; i <= last; ++i) end = std::max(end, offsets[i] + window);
        Frame f;
        f.width = spec.width;
        f.height = spec.title_rows + end + spec.input_rows;
        const size_t stride = f.stride();
        f.bgra.reserve(size_t(f.height) * stride);
        f.bgra.insert(f.bgra.end(), title.bgra.begin(), title.bgra.end());
        f.bgra.insert(f.bgra.end(), content.bgra.begin(), content.bgra.begin() + size_t(end) * stride);
        f.bgra.insert(f.bgra.end(), input.bgra.begin(), input.bgra.end());
        return f;
    }
    Frame expected() const { return expected(uint32_t(offsets.size() - 1)); }
};

inline Scene make_scene(const SceneSpec& spec) {
    Scene s;
    s.spec = spec;
    s.window = spec.frame_height - spec.title_rows - spec.input_rows;
    Rng rng{spec.seed};

    // Offsets first: they decide how much content is needed.
    uint32_t off = 0;
    s.offsets.push_back(0);
    for (uint32_t i = 1; i < spec.frames; ++i) {
        if (spec.last_still && i + 1 == spec.frames) {
            s.offsets.push_back(off);
            break;
        }
        uint32_t step = spec.step;
        if (spec.no_overlap_at && *spec.no_overlap_at == i) step = s.window + 40;
        else if (spec.last_step && i + 1 == spec.frames) step = *spec.last_step;
        else if (spec.jitter) step = uint32_t(int(step) + rng.range(-1, 1));
        off += step;
        s.offsets.push_back(off);
    }
    const uint32_t rows = off + s.window;
    const Bgr bg{spec.background, spec.background, spec.background};

    s.content.width = spec.width;
    s.content.height = rows;
    s.content.bgra.resize(size_t(spec.width) * rows * 4);
    fill(s.content, 0, 0, int(spec.width), int(rows), bg);

    const Bgr ink{30, 30, 30}, white{255, 255, 255}, green{105, 236, 149}, avatar_l{200, 140, 90}, avatar_r{90, 160, 220};
    int y = 12, bubble = 0;
    while (y < int(rows)) {
        // Every few bubbles: a run of identical bubbles, or a long blank stretch.
        int kind = bubble % 7;
        int repeat = kind == 3 ? int(spec.identical_run) : 1;
        uint64_t seed = rng.next();
        bool right = rng.next() & 1;
        int lines = rng.range(1, 3), chars = rng.range(4, int(spec.width - 140) / 14);
        for (int k = 0; k < repeat && y < int(rows); ++k) {
            Rng local{seed};
            int h = lines * 22 + 16, w = chars * 14 + 20;
            int ax = right ? int(spec.width) - 50 : 10;
            fill(s.content, ax, y, ax + 40, y + 40, right ? avatar_r : avatar_l);
            int bx = right ? ax - 10 - w : 60;
            fill(s.content, bx, y, bx + w, y + h, right ? green : white);
            for (int l = 0; l < lines; ++l) text_line(s.content, bx + 10, y + 8 + l * 22, chars, ink, local);
            y += std::max(h, 40) + 18;
        }
        if (kind == 5) y += int(spec.blank_stretch);
        if (kind == 1) {  // a centred time stamp
            text_line(s.content, int(spec.width) / 2 - 35, y, 5, {150, 150, 150}, rng);
            y += 30;
        }
        ++bubble;
    }
    // A flat end: whatever a bubble drew there is background again.
    fill(s.content, 0, int(rows) - int(std::min(spec.tail_rows, rows)), int(spec.width), int(rows), bg);

    s.title.width = s.input.width = spec.width;
    s.title.height = spec.title_rows;
    s.input.height = spec.input_rows;
    s.title.bgra.resize(size_t(spec.width) * spec.title_rows * 4);
    s.input.bgra.resize(size_t(spec.width) * spec.input_rows * 4);
    fill(s.title, 0, 0, int(spec.width), int(spec.title_rows), {237, 237, 237});
    Rng tr{7};
    text_line(s.title, int(spec.width) / 2 - 42, int(spec.title_rows) / 2 - 7, 6, ink, tr);
    fill(s.title, 0, int(spec.title_rows) - 1, int(spec.width), int(spec.title_rows), {210, 210, 210});
    fill(s.input, 0, 0, int(spec.width), int(spec.input_rows), {247, 247, 247});
    fill(s.input, 0, 0, int(spec.width), 1, {210, 210, 210});
    fill(s.input, 12, 10, int(spec.width) - 12, int(spec.input_rows) - 10, white);
    text_line(s.input, 20, 14, 3, {120, 120, 120}, tr);
    return s;
}

}  // namespace hv::corpus
