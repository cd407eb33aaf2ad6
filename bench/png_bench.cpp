// PNG encoding of a long chat screenshot (800 × 12000): our writer (encode_png_b64)
// against libpng with its default settings, in the same run. Counters: the file
// size in bytes, for ours the size as a fraction of libpng's, and the cores the
// process may run on (its CPU affinity: `taskset -c 0-3` gives the 4-core figure).
// Time is wall-clock; CPU is the whole process's (every encoding thread).
//
// The synthetic shot imitates a chat capture: a flat grey background, photo-like
// avatars and pictures, white and green bubbles, and lines of anti-aliased glyphs
// drawn from a fixed set (text repeats its characters).
#include <benchmark/benchmark.h>
#include <png.h>

#include <sched.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <vector>

#include "win_cap/frame.h"
#include "win_cap/png_encode.h"

namespace {

hv::Frame chat_long_shot(uint32_t w, uint32_t h) {
    hv::Frame f;
    f.width = w;
    f.height = h;
    f.bgra.assign(size_t(w) * h * 4, 0);
    auto put = [&](uint32_t x, uint32_t y, uint8_t r, uint8_t g, uint8_t b) {
        if (x >= w || y >= h) return;
        uint8_t* p = f.row(y) + size_t(x) * 4;
        p[0] = b, p[1] = g, p[2] = r, p[3] = 255;
    };
    auto rect = [&](uint32_t x0, uint32_t y0, uint32_t rw, uint32_t rh, uint8_t r, uint8_t g, uint8_t b) {
        for (uint32_t y = y0; y < y0 + rh; ++y)
            for (uint32_t x = x0; x < x0 + rw; ++x) put(x, y, r, g, b);
    };
    rect(0, 0, w, h, 237, 237, 237);

    std::mt19937 rng(12345);
    // A photo-like patch (avatars, pictures sent in the chat): smooth colour
    // gradients with sensor noise, which no filter or matcher removes.
    auto photo = [&](uint32_t x0, uint32_t y0, uint32_t pw, uint32_t ph) {
        int r0 = int(rng() % 200), g0 = int(rng() % 200), b0 = int(rng() % 200);
        for (uint32_t y = 0; y < ph; ++y)
            for (uint32_t x = 0; x < pw; ++x) {
                auto n = [&] { return int(rng() % 9) - 4; };
                auto c = [](int v) { return uint8_t(std::clamp(v, 0, 255)); };
                put(x0 + x, y0 + y, c(r0 + int(x * 40 / pw) + n()), c(g0 + int(y * 40 / ph) + n()),
                    c(b0 + int((x + y) * 20 / (pw + ph)) + n()));
            }
    };
    // 3000 glyphs of 14 × 16 (a CJK text uses many distinct characters), strokes
    // with anti-aliased edges (coverage 0..255).
    constexpr int kGw = 14, kGh = 16, kGlyphs = 3000;
    std::vector<uint8_t> glyphs(size_t(kGlyphs) * kGw * kGh, 0);
    for (int g = 0; g < kGlyphs; ++g) {
        uint8_t* gl = glyphs.data() + size_t(g) * kGw * kGh;
        int strokes = 4 + int(rng() % 6);
        for (int s = 0; s < strokes; ++s) {
            bool horiz = rng() % 2;
            int at = 2 + int(rng() % 12), from = 1 + int(rng() % 5), to = 8 + int(rng() % 5);
            uint8_t edge = uint8_t(40 + rng() % 120);
            for (int t = from; t < to; ++t) {
                int x = horiz ? t : at % kGw, y = horiz ? at : t;
                gl[y * kGw + x] = 255;
                if (horiz && y + 1 < kGh) gl[(y + 1) * kGw + x] = std::max(gl[(y + 1) * kGw + x], edge);
                if (!horiz && x + 1 < kGw) gl[y * kGw + x + 1] = std::max(gl[y * kGw + x + 1], edge);
            }
        }
    }

    uint32_t y = 20;
    while (y + 300 < h) {
        bool mine = rng() % 2;
        uint32_t ax = mine ? w - 60 : 20;
        photo(ax, y, 40, 40);  // avatar
        uint32_t bh;
        if (rng() % 12 == 0) {  // a picture message
            bh = 180;
            photo(mine ? ax - 12 - 240 : ax + 52, y, 240, bh);
        } else {
            uint32_t lines = 1 + rng() % 4;
            uint32_t chars = lines > 1 ? 30 : 4 + rng() % 26;
            uint32_t bw = chars * kGw + 24;
            bh = lines * 22 + 16;
            uint32_t bx = mine ? ax - 12 - bw : ax + 52;
            uint8_t br = mine ? 149 : 255, bg = mine ? 236 : 255, bb = mine ? 105 : 255;
            rect(bx, y, bw, bh, br, bg, bb);
            for (uint32_t l = 0; l < lines; ++l) {
                for (uint32_t c = 0; c < chars; ++c) {
                    const uint8_t* gl = glyphs.data() + size_t(rng() % kGlyphs) * kGw * kGh;
                    uint32_t gx = bx + 12 + c * kGw, gy = y + 8 + l * 22;
                    for (int yy = 0; yy < kGh; ++yy)
                        for (int xx = 0; xx < kGw; ++xx) {
                            unsigned a = gl[yy * kGw + xx];
                            if (!a) continue;
                            auto mix = [a](uint8_t bgc) { return uint8_t((bgc * (255 - a) + 25 * a) / 255); };
                            put(gx + xx, gy + yy, mix(br), mix(bg), mix(bb));
                        }
                }
            }
        }
        y += std::max<uint32_t>(bh, 40) + 24;
        if (rng() % 7 == 0) {  // a time stamp line
            rect(w / 2 - 40, y, 80, 14, 218, 218, 218);
            y += 34;
        }
    }
    return f;
}

const hv::Frame& shot() {
    static const hv::Frame f = chat_long_shot(800, 12000);
    return f;
}

std::vector<uint8_t> libpng_default(const hv::Frame& f) {
    std::vector<uint8_t> out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return {};
    }
    png_set_write_fn(
        png, &out,
        [](png_structp p, png_bytep data, png_size_t len) {
            auto* v = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(p));
            v->insert(v->end(), data, data + len);
        },
        nullptr);
    png_set_IHDR(png, info, f.width, f.height, 8, PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    png_set_bgr(png);
    for (uint32_t y = 0; y < f.height; ++y) png_write_row(png, const_cast<png_bytep>(f.row(y)));
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}

size_t libpng_size() {
    static const size_t n = libpng_default(shot()).size();
    return n;
}

double allowed_cpus() {
    cpu_set_t set;
    CPU_ZERO(&set);
    return sched_getaffinity(0, sizeof set, &set) == 0 ? double(CPU_COUNT(&set)) : 0.0;
}

void BM_EncodePngB64_Chat800x12000(benchmark::State& st) {
    const hv::Frame& f = shot();
    size_t png_bytes = 0;
    for (auto _ : st) {
        auto r = hv::encode_png_b64(f);
        if (!r) {
            st.SkipWithError(r.error_text().c_str());
            return;
        }
        png_bytes = r->size() / 4 * 3 - (r->size() && r->back() == '=') - (r->size() > 1 && (*r)[r->size() - 2] == '=');
        benchmark::DoNotOptimize(r->data());
    }
    st.counters["png_bytes"] = double(png_bytes);
    st.counters["vs_libpng"] = double(png_bytes) / double(libpng_size());
    st.counters["cpus"] = allowed_cpus();
    st.SetLabel("goal: <= 60 ms on 4 cores");
}
BENCHMARK(BM_EncodePngB64_Chat800x12000)->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime();

// The picture of one wx_capture_frame answer (800 × 1000): the native part of that
// call's round trip, which app_bench.mjs measures from the page.
void BM_EncodePngB64_Frame800x1000(benchmark::State& st) {
    static const hv::Frame f = [] {
        hv::Frame top;
        top.width = 800;
        top.height = 1000;
        const hv::Frame& s = shot();
        top.bgra.assign(s.bgra.begin(), s.bgra.begin() + static_cast<std::ptrdiff_t>(top.stride() * top.height));
        return top;
    }();
    size_t b64_bytes = 0;
    for (auto _ : st) {
        auto r = hv::encode_png_b64(f);
        if (!r) {
            st.SkipWithError(r.error_text().c_str());
            return;
        }
        b64_bytes = r->size();
        benchmark::DoNotOptimize(r->data());
    }
    st.counters["b64_bytes"] = double(b64_bytes);
    st.counters["cpus"] = allowed_cpus();
}
BENCHMARK(BM_EncodePngB64_Frame800x1000)->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime();

void BM_LibpngDefault_Chat800x12000(benchmark::State& st) {
    const hv::Frame& f = shot();
    size_t bytes = 0;
    for (auto _ : st) {
        auto v = libpng_default(f);
        bytes = v.size();
        benchmark::DoNotOptimize(v.data());
    }
    st.counters["png_bytes"] = double(bytes);
}
BENCHMARK(BM_LibpngDefault_Chat800x12000)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
