// OCR quality and speed on the synthetic chat corpus (bench/ocr_corpus.h):
// the raw `tesseract` program on the capture as it is, against our preparation
// plus the in-process "system" channel, on the light theme's captures and on
// the same captures in the dark theme's colours.
//
// Like against like, too: a whole process per capture, the `tesseract` program
// against this benchmark started again as our one-shot recogniser (module load,
// engines, preparation, recognition), and warm against warm, the library driven
// the way the program drives it (one engine, whole page) against our channel.
//
// Each benchmark runs the whole corpus once per iteration and reports:
//   cer_<px>px    character error rate of the captures with text of that size
//   digits_exact  share of lines with digits whose digit run was read exactly
//   p50_ms        median time per 800 x 1000 capture (engine loading excluded, but
//                 for the whole-process rows, which start a process per capture)
// CER compares each ground-truth line with the closest recognised line, after
// dropping white space and folding full-width punctuation to its ASCII form, so
// neither line order nor the blanks a recogniser adds count as errors.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <tesseract/baseapi.h>
#include <leptonica/allheaders.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>

#include "../bench/ocr_corpus.h"
#include "../tests/native/ocr/ui_corpus.h"
#include "ocr/external_channel.h"
#include "ocr/png_rgb.h"
#include "ocr/system_channel.h"
#include "ocr/text_util.h"
#include "ocr_prep/prepare.h"
#include "win_cap/png_decode.h"

namespace {

using hv::test::CorpusCapture;

std::u32string normalise(std::string_view s) {
    std::u32string out;
    for (uint32_t cp : hv::test::utf8_code_points(s)) {
        if (cp == ' ' || cp == '\t' || cp == 0x3000 || cp == '\r' || cp == '\n') continue;
        if (cp >= 0xFF01 && cp <= 0xFF5E) cp -= 0xFEE0;  // full-width ASCII forms
        out.push_back(cp);
    }
    return out;
}

size_t edit_distance(const std::u32string& a, const std::u32string& b) {
    std::vector<size_t> prev(b.size() + 1), cur(b.size() + 1);
    for (size_t j = 0; j <= b.size(); ++j) prev[j] = j;
    for (size_t i = 1; i <= a.size(); ++i) {
        cur[0] = i;
        for (size_t j = 1; j <= b.size(); ++j)
            cur[j] = std::min({prev[j] + 1, cur[j - 1] + 1, prev[j - 1] + (a[i - 1] == b[j - 1] ? 0 : 1)});
        std::swap(prev, cur);
    }
    return prev[b.size()];
}

std::string digits_of(std::string_view s) {
    std::string d;
    for (char c : s)
        if (c >= '0' && c <= '9') d += c;
    return d;
}

// HV_OCR_BENCH_MISSES=1 prints each digit line that was not read exactly.
const bool g_show_misses = [] {
    const char* v = std::getenv("HV_OCR_BENCH_MISSES");
    return v && *v == '1';
}();

struct Score {
    size_t errors = 0, chars = 0, digit_lines = 0, digit_exact = 0;
};

void score(const CorpusCapture& c, const std::vector<std::string>& got, Score& s, bool report = false) {
    std::vector<std::u32string> hyp;
    for (const auto& g : got) hyp.push_back(normalise(g));
    for (const auto& truth : c.lines) {
        std::u32string t = normalise(truth);
        size_t best = t.size();
        std::string best_digits, best_line;
        for (size_t i = 0; i < hyp.size(); ++i) {
            size_t d = edit_distance(t, hyp[i]);
            if (d < best) best = d, best_digits = digits_of(got[i]), best_line = got[i];
        }
        s.errors += best;
        s.chars += t.size();
        std::string want = digits_of(truth);
        if (!want.empty()) {
            ++s.digit_lines;
            if (best_digits == want) ++s.digit_exact;
            else if (report && g_show_misses)
                std::fprintf(stderr, "miss %gpx: \"%s\" read \"%s\"\n", double(c.text_px), truth.c_str(), best_line.c_str());
        }
    }
}

std::vector<CorpusCapture> make_corpus(const hv::test::ChatPalette& pal) {
    std::vector<CorpusCapture> v;
    auto font = hv::test::TextRenderer::open();
    if (!font) return v;
    for (float px : {12.0f, 14.0f, 15.0f, 16.0f})
        for (uint32_t seed = 1; seed <= 3; ++seed)
            if (auto c = hv::test::make_chat_capture(*font, 800, 1000, px, seed * 131 + uint32_t(px), pal))
                v.push_back(std::move(*c));
    return v;
}

const std::vector<CorpusCapture>& corpus() {
    static const std::vector<CorpusCapture> all = make_corpus(hv::test::kLightChat);
    return all;
}

const std::vector<CorpusCapture>& dark_corpus() {
    static const std::vector<CorpusCapture> all = make_corpus(hv::test::kDarkChat);
    return all;
}

using Recognise = std::function<std::vector<std::string>(const hv::Frame&)>;

void run_corpus(benchmark::State& state, const Recognise& recognise, const std::vector<CorpusCapture>& all = corpus()) {
    if (all.empty()) {
        state.SkipWithError("font missing (fonts-noto-cjk)");
        return;
    }
    recognise(all.front().frame);  // loads engines / warms caches
    std::vector<double> ms;
    std::map<int, Score> by_px;
    Score total;
    for (auto _ : state) {
        for (const auto& c : all) {
            auto t0 = std::chrono::steady_clock::now();
            std::vector<std::string> lines = recognise(c.frame);
            ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
            score(c, lines, by_px[int(c.text_px)]);
            score(c, lines, total, true);
        }
    }
    std::sort(ms.begin(), ms.end());
    state.counters["p50_ms"] = ms[ms.size() / 2];
    for (auto& [px, s] : by_px) state.counters["cer_" + std::to_string(px) + "px"] = double(s.errors) / double(s.chars);
    state.counters["cer_all"] = double(total.errors) / double(total.chars);
    state.counters["digits_exact"] = double(total.digit_exact) / double(std::max<size_t>(total.digit_lines, 1));
}

// Writes the capture where a child process reads it.
std::string capture_file(const hv::Frame& f) {
    const std::string file = (std::filesystem::temp_directory_path() / "hv_ocr_bench.png").string();
    auto png = hv::encode_png_rgb(f);
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(png->data()), std::streamsize(png->size()));
    return file;
}

std::string g_self;  // this program, for the one-shot runs

// The `tesseract` program on the capture as it is: a whole process per capture.
void BM_RawTesseractCli(benchmark::State& state) {
    run_corpus(state, [&](const hv::Frame& f) {
        auto run = hv::run_program({"tesseract", capture_file(f), "stdout", "-l", "chi_sim+eng"}, std::chrono::seconds(60));
        return run ? hv::ocr_text_lines(run->out) : std::vector<std::string>{};
    });
}
BENCHMARK(BM_RawTesseractCli)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_WholeProcessOurs(benchmark::State& state) {
    run_corpus(state, [&](const hv::Frame& f) {
        auto run = hv::run_program({g_self, "--hv-ocr-once=" + capture_file(f)}, std::chrono::seconds(60));
        return run ? hv::ocr_text_lines(run->out) : std::vector<std::string>{};
    });
}
BENCHMARK(BM_WholeProcessOurs)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// The library warm, as its program uses it: one engine kept loaded, the whole
// picture at once, its own OpenMP threads.
void BM_WarmTesseractLibrary(benchmark::State& state) {
    tesseract::TessBaseAPI api;
    const char* prefix = std::getenv("TESSDATA_PREFIX");
    if (api.Init(prefix && *prefix ? prefix : nullptr, "chi_sim+eng", tesseract::OEM_LSTM_ONLY) != 0)
        return state.SkipWithError("tesseract could not load chi_sim+eng");
    api.SetVariable("debug_file", "/dev/null");
    run_corpus(state, [&](const hv::Frame& f) {
        Pix* pix = pixCreate(int(f.width), int(f.height), 32);
        for (uint32_t y = 0; y < f.height; ++y) {
            l_uint32* line = pixGetData(pix) + size_t(y) * pixGetWpl(pix);
            const uint8_t* p = f.row(y);
            for (uint32_t x = 0; x < f.width; ++x, p += 4) composeRGBPixel(p[2], p[1], p[0], line + x);
        }
        api.SetImage(pix);
        api.SetSourceResolution(70);
        std::unique_ptr<char[]> text(api.GetUTF8Text());
        pixDestroy(&pix);
        return text ? hv::ocr_text_lines(text.get()) : std::vector<std::string>{};
    });
}
BENCHMARK(BM_WarmTesseractLibrary)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_PreparedSystemChannel(benchmark::State& state) {
    run_corpus(state, [](const hv::Frame& f) {
        hv::Frame p = hv::prepare_for_ocr(f, hv::OcrPrepOptions{});
        auto r = hv::system_ocr(p);
        return r ? r->lines : std::vector<std::string>{};
    });
}
BENCHMARK(BM_PreparedSystemChannel)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_PreparedSystemChannelDarkTheme(benchmark::State& state) {
    run_corpus(state, [](const hv::Frame& f) {
        hv::Frame p = hv::prepare_for_ocr(f, hv::OcrPrepOptions{});
        auto r = hv::system_ocr(p);
        return r ? r->lines : std::vector<std::string>{};
    }, dark_corpus());
}
BENCHMARK(BM_PreparedSystemChannelDarkTheme)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// The interface-screen corpus (tests/native/ocr/ui_corpus.h): regions of this
// program's own pages (tables, the rail with its status chips, a form, cards, a
// dialog, an SCRM list) rendered by the real program in both themes at two
// window sizes, through our preparation and channel. Prints its figures per kind,
// for the tuning set and the held-out set apart, beside the goals; the counters
// are the whole corpus's.
void BM_UiScreensPreparedSystemChannel(benchmark::State& state) {
    static const std::vector<hv::test::UiCapture> all = hv::test::load_ui_corpus();
    if (all.empty()) return state.SkipWithError("no interface-screen corpus under tests/native/ocr/screens");
    hv::system_ocr(hv::prepare_for_ocr(all.front().frame, hv::OcrPrepOptions{}));  // loads the engines
    std::map<std::string, hv::test::UiScore> tuning, held_out;
    hv::test::UiScore total;
    std::vector<double> ms;
    for (auto _ : state) {
        for (const auto& c : all) {
            auto t0 = std::chrono::steady_clock::now();
            auto r = hv::system_ocr(hv::prepare_for_ocr(c.frame, hv::OcrPrepOptions{}));
            ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
            const std::vector<std::string> got = r ? r->lines : std::vector<std::string>{};
            hv::test::UiScore s = hv::test::score_ui(c.lines, got);
            s.ms = ms.back();
            (c.held_out ? held_out : tuning)[c.kind].add(s);
            (c.held_out ? held_out : tuning)["all"].add(s);
            total.add(s);
            if (g_show_misses) {
                std::fprintf(stderr, "== %s: read %.3f added %.3f order %.3f digits %.3f\n", c.name.c_str(), s.read(),
                             s.added(), s.order(), s.digits());
                for (const auto& l : got) std::fprintf(stderr, "   | %s\n", l.c_str());
            }
        }
    }
    std::sort(ms.begin(), ms.end());
    std::printf("\ninterface screens      read  added  order digits  regions  ms/region\n");
    std::printf("  goal                 >=98%%  <=3%%   100%%   100%%\n");
    for (const auto* set : {&tuning, &held_out}) {
        std::printf(" %s\n", set == &tuning ? "tuning set" : "held out");
        for (const auto& [kind, s] : *set)
            std::printf("  %-18s %5.1f%% %5.1f%% %5.1f%% %5.1f%%  %7zu  %9.0f\n", kind.c_str(), 100 * s.read(), 100 * s.added(),
                        100 * s.order(), 100 * s.digits(), s.regions, s.ms / double(std::max<size_t>(s.regions, 1)));
    }
    std::fflush(stdout);
    state.counters["p50_ms"] = ms[ms.size() / 2];
    state.counters["read"] = total.read();
    state.counters["added"] = total.added();
    state.counters["order"] = total.order();
    state.counters["digits_exact"] = total.digits();
    state.counters["held_out_read"] = held_out["all"].read();
    state.counters["held_out_added"] = held_out["all"].added();
}
BENCHMARK(BM_UiScreensPreparedSystemChannel)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// The preparation alone, per capture.
void BM_PrepareForOcr(benchmark::State& state) {
    const auto& all = corpus();
    if (all.empty()) return state.SkipWithError("font missing (fonts-noto-cjk)");
    size_t i = 0;
    for (auto _ : state) benchmark::DoNotOptimize(hv::prepare_for_ocr(all[i++ % all.size()].frame, hv::OcrPrepOptions{}));
}
BENCHMARK(BM_PrepareForOcr)->Unit(benchmark::kMillisecond);

// The one-shot recogniser of BM_WholeProcessOurs: reads the PNG, prepares it,
// runs the "system" channel and prints its lines.
int ocr_once(const char* file) {
    std::ifstream in(file, std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto f = hv::decode_png(bytes);
    if (!f) return 2;
    auto r = hv::system_ocr(hv::prepare_for_ocr(*f, hv::OcrPrepOptions{}));
    if (!r) return 1;
    std::fwrite(r->text.data(), 1, r->text.size(), stdout);
    return 0;
}

// What the preparation makes of a PNG, as a PNG: for a look at why a region reads badly.
int prepare_once(const char* in_file, const char* out_file) {
    std::ifstream in(in_file, std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto f = hv::decode_png(bytes);
    if (!f) return 2;
    auto png = hv::encode_png_rgb(hv::prepare_for_ocr(*f, hv::OcrPrepOptions{}));
    if (!png) return 1;
    std::ofstream(out_file, std::ios::binary).write(reinterpret_cast<const char*>(png->data()), std::streamsize(png->size()));
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    constexpr const char* kOnce = "--hv-ocr-once=";
    if (argc == 2 && std::strncmp(argv[1], kOnce, std::strlen(kOnce)) == 0) return ocr_once(argv[1] + std::strlen(kOnce));
    if (argc == 4 && std::strcmp(argv[1], "--hv-prepare") == 0) return prepare_once(argv[2], argv[3]);
    std::error_code ec;
    g_self = std::filesystem::read_symlink("/proc/self/exe", ec).string();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
