// The tesseract half of the "system" OCR channel, built as a module that the program
// loads on first use (see system_channel.cpp): the library and its OpenMP runtime
// start only when OCR is wanted. Engines are loaded as bands need them and freed
// after a while unused (see EnginePool).
#include "ocr/system_channel.h"

#include <tesseract/baseapi.h>
#include <tesseract/resultiterator.h>
#include <leptonica/allheaders.h>
#include <malloc.h>
#include <omp.h>
#include <sched.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <optional>
#include <system_error>
#include <thread>
#include <vector>

#include "core/pixels.h"
#include "ocr/text_util.h"

namespace hv {
namespace {

// The library's network code asks OpenMP for ten threads on every call. One per
// recognising thread lets bands run on engines side by side, several times
// faster. No active parallel level on this thread runs those loops on it alone;
// the setting is the calling thread's own (other threads keep theirs).
void one_openmp_thread_here() { omp_set_max_active_levels(0); }

// The allowed cores (the process's CPU affinity; hardware_concurrency ignores it).
unsigned allowed_cpus() {
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) == 0) return std::max(1, CPU_COUNT(&set));
    return std::max(1u, std::thread::hardware_concurrency());
}

// Engines for bands side by side; each holds its own copy of the language data,
// 57 MiB resident for chi_sim+eng (25 MiB of it the legacy classifier's adapted
// templates, which tesseract 5.3 builds for an LSTM-only engine too and which
// recognition then uses), and the Chinese-only engine of second readings 47 MiB.
// Measured on 800 × 1000 chat captures (bench/ocr_engines.sh, median ms per
// capture for 1/2/3/4/6 engines): 4 cores 804/425/373/268/330, 8 cores
// 779/416/360/296/251, 15 cores 810/475/305/285/219. The first recognition of a
// process (bench/ocr_session_bench.cpp, BM_FirstRecognition: engines loading,
// memory over the idle process) with the Chinese engine loaded beside the bands:
// 1/2/3/4 engines 2007/1147/876/950 ms, +123/+183/+240/+297 MiB. Three engines
// make the first recognition no slower than four and spare one engine's memory,
// for a later recognition's 305 to 373 ms instead of 268 to 296; past 4 the gain
// is small and the heap keeps part of each freed engine. So one engine per core,
// at most 3. HV_OCR_ENGINES (1 to 8) overrides it.
size_t engine_limit() {
    if (const char* v = std::getenv("HV_OCR_ENGINES"); v && *v) {
        int n = std::atoi(v);
        if (n >= 1 && n <= 8) return size_t(n);
    }
    return std::min(allowed_cpus(), 3u);
}

const char* tessdata_prefix() {
    const char* prefix = std::getenv("TESSDATA_PREFIX");
    // nullptr lets the library use TESSDATA_PREFIX or its built-in folder.
    return prefix && *prefix ? prefix : nullptr;
}

class EnginePool {
public:
    // Never destroyed: its idle watch runs until the process ends.
    static EnginePool& instance() {
        static EnginePool* pool = new EnginePool;
        return *pool;
    }

    size_t max_engines() const { return m_max; }

    // An engine for this thread, loading one when none is free (and fewer than the
    // maximum exist); blocks until one is returned otherwise.
    Result<std::unique_ptr<tesseract::TessBaseAPI>> acquire() {
        std::unique_lock l(m_mu);
        while (true) {
            if (!m_free.empty()) {
                auto e = std::move(m_free.back());
                m_free.pop_back();
                ++m_in_use;
                return e;
            }
            if (!m_init_error.empty()) return Error{m_init_error};
            if (m_count < m_max) break;
            m_cv.wait(l);
        }
        ++m_count;
        ++m_in_use;
        l.unlock();
        auto api = std::make_unique<tesseract::TessBaseAPI>();
        int rc = api->Init(tessdata_prefix(), "chi_sim+eng", tesseract::OEM_LSTM_ONLY);
        if (rc != 0) {
            l.lock();
            --m_count;
            --m_in_use;
            m_init_error = "创建 OCR 引擎失败（tesseract 无法加载 chi_sim+eng 语言数据，TESSDATA_PREFIX=" +
                           std::string(tessdata_prefix() ? tessdata_prefix() : "(未设置)") +
                           "）——请确认已安装 tesseract 的简体中文和英文语言数据（tesseract-ocr-chi-sim、tesseract-ocr-eng）";
            m_cv.notify_all();
            return Error{m_init_error};
        }
        api->SetPageSegMode(tesseract::PSM_AUTO);
        api->SetVariable("debug_file", "/dev/null");
        return api;
    }

    // Runs `read` on the one Chinese-only engine, loading it on first use; false
    // when it cannot be loaded. Only a thread holding an engine calls it, and
    // second readings are few, so one engine shared under a lock is enough.
    template <class Read>
    bool with_chinese_engine(Read&& read) {
        std::lock_guard l(m_chinese_mu);
        if (!load_chinese()) return false;
        read(*m_chinese);
        m_chinese->Clear();
        return true;
    }

    // Starts loading the Chinese-only engine on a thread of its own when it is not
    // loaded: a recognition that needs it finds it ready (or waits for the rest of
    // its load) instead of loading it in the middle of a band while the other
    // bands' second readings wait.
    void preload_chinese() {
        {
            std::lock_guard l(m_chinese_mu);
            if (m_chinese || m_chinese_failed || m_chinese_loading) return;
            m_chinese_loading = true;
        }
        try {
            std::thread([this] {
                std::lock_guard l(m_chinese_mu);
                m_chinese_loading = false;
                (void)load_chinese();
            }).detach();
        } catch (const std::system_error&) {
            std::lock_guard l(m_chinese_mu);
            m_chinese_loading = false;  // loaded on first use instead
        }
    }

    void release(std::unique_ptr<tesseract::TessBaseAPI> e) {
        e->Clear();
        std::lock_guard l(m_mu);
        m_free.push_back(std::move(e));
        m_cv.notify_one();
        if (--m_in_use == 0) {
            m_idle_since = std::chrono::steady_clock::now();
            start_idle_watch();
            m_idle_cv.notify_one();
        }
    }

private:
    // Caller holds m_chinese_mu.
    bool load_chinese() {
        if (m_chinese) return true;
        if (m_chinese_failed) return false;
        auto api = std::make_unique<tesseract::TessBaseAPI>();
        if (api->Init(tessdata_prefix(), "chi_sim", tesseract::OEM_LSTM_ONLY) != 0) {
            m_chinese_failed = true;
            return false;
        }
        api->SetVariable("debug_file", "/dev/null");
        api->SetPageSegMode(tesseract::PSM_SINGLE_LINE);
        m_chinese = std::move(api);
        return true;
    }

    // Engines unused this long are freed: region recognition calls every 2.5 s
    // and keeps them, while a finished session gives its memory back.
    static constexpr std::chrono::seconds kIdleFor{10};

    EnginePool() : m_max(engine_limit()) {}

    // Caller holds m_mu. One thread, started with the first session.
    void start_idle_watch() {
        if (m_watching) return;
        try {
            std::thread([this] { watch_idle(); }).detach();
            m_watching = true;
        } catch (const std::system_error&) {
            // No thread: the engines stay loaded, as before.
        }
    }

    void watch_idle() {
        std::unique_lock l(m_mu);
        for (;;) {
            if (m_free.empty() || m_in_use > 0) {
                m_idle_cv.wait(l);
                continue;
            }
            const auto due = m_idle_since + kIdleFor;
            if (std::chrono::steady_clock::now() < due) {
                m_idle_cv.wait_until(l, due);
                continue;
            }
            std::vector<std::unique_ptr<tesseract::TessBaseAPI>> idle = std::move(m_free);
            m_free.clear();
            m_count -= idle.size();
            l.unlock();
            idle.clear();  // each engine ends and frees its language data
            {
                std::unique_ptr<tesseract::TessBaseAPI> chinese;
                std::lock_guard cl(m_chinese_mu);
                chinese = std::move(m_chinese);
            }
            // The engines' many small blocks sit in several threads' heaps; hand
            // the freed pages back to the system.
            malloc_trim(0);
            l.lock();
        }
    }

    std::mutex m_mu;
    std::condition_variable m_cv;       // an engine was returned
    std::condition_variable m_idle_cv;  // the pool became idle
    std::vector<std::unique_ptr<tesseract::TessBaseAPI>> m_free;
    std::mutex m_chinese_mu;  // guards the three below
    std::unique_ptr<tesseract::TessBaseAPI> m_chinese;
    bool m_chinese_failed = false;
    bool m_chinese_loading = false;  // a preload is under way
    size_t m_count = 0, m_in_use = 0, m_max = 1;
    std::chrono::steady_clock::time_point m_idle_since;
    bool m_watching = false;
    std::string m_init_error;  // a failed load is not retried on every call
};

struct Line {
    int top = 0, left = 0;
    std::string text;
};

struct PixDeleter {
    void operator()(Pix* p) const { pixDestroy(&p); }
};
using PixPtr = std::unique_ptr<Pix, PixDeleter>;

size_t cjk_count(std::string_view s) {
    size_t n = 0;
    for (size_t i = 0; i + 2 < s.size(); ++i)
        if ((static_cast<unsigned char>(s[i]) & 0xF0) == 0xE0) {  // three-byte UTF-8: U+0800..U+FFFF
            const uint32_t cp = (uint32_t(s[i] & 0x0F) << 12) | (uint32_t(s[i + 1] & 0x3F) << 6) | uint32_t(s[i + 2] & 0x3F);
            n += cp >= 0x4E00 && cp <= 0x9FFF;
            i += 2;
        }
    return n;
}

bool has_ascii_letter(std::string_view s) {
    return std::any_of(s.begin(), s.end(), [](char c) { return (c | 0x20) >= 'a' && (c | 0x20) <= 'z'; });
}

// A line some of whose words the English model took is read again by the Chinese
// model alone: in short Chinese words between numbers ("数量 3 件，单价 56 元")
// the English model often wins with letters ("BH, SH 56 Tt"). The second reading
// is kept when it finds more Chinese characters.
std::optional<std::string> reread_line(Pix* band, int l, int t, int r, int b) {
    const int m = std::max(4, (b - t) / 3);  // some white around the line
    Box* box = boxCreate(std::max(0, l - m), std::max(0, t - m), r - l + 2 * m, b - t + 2 * m);
    PixPtr line(pixClipRectangle(band, box, nullptr));
    boxDestroy(&box);
    if (!line) return std::nullopt;
    std::optional<std::string> out;
    EnginePool::instance().with_chinese_engine([&](tesseract::TessBaseAPI& api) {
        api.SetImage(line.get());
        api.SetSourceResolution(96);
        std::unique_ptr<char[]> text(api.GetUTF8Text());
        if (text) out = join_cjk_spaces(trim_unicode_space(text.get()));
    });
    return out;
}

// Recognises `pix` (set to the engine) and returns its lines, their boxes in
// `pix`'s pixels.
struct Read {
    int l, t, r, b;
    std::string text;
    bool english = false;
    // the line's first word and the one after it, for icon_at_start
    std::string first;
    int first_l = 0, first_t = 0, first_r = 0, first_b = 0, second_l = -1;
    float first_conf = 100;
};

// Whether a line starts with a row icon read as a character (the rail's store
// and module icons come back as 四, @, a, 加): a lone character, about square,
// standing apart from the rest of the line by more than a third of its height,
// and read with little confidence. Digits are never taken for one (a table's row
// number stands apart too).
bool icon_at_start(const Read& r) {
    if (r.second_l < 0 || r.first.empty()) return false;
    size_t chars = 0;
    for (unsigned char c : r.first) chars += (c & 0xC0) != 0x80;
    if (chars != 1 || (r.first[0] >= '0' && r.first[0] <= '9')) return false;
    const int w = r.first_r - r.first_l, h = r.first_b - r.first_t;
    if (h <= 0 || 5 * w < 4 * h || 4 * w > 5 * h) return false;
    return 3 * (r.second_l - r.first_r) > h && r.first_conf < 75.0f;
}

std::vector<Read> read_lines(tesseract::TessBaseAPI& api, Pix* pix) {
    std::vector<Read> reads;
    api.SetImage(pix);
    api.SetSourceResolution(96);
    if (api.Recognize(nullptr) != 0) return reads;
    std::unique_ptr<tesseract::ResultIterator> it(api.GetIterator());
    if (!it) return reads;
    // Word by word, to see which model read each one.
    do {
        if (reads.empty() || it->IsAtBeginningOf(tesseract::RIL_TEXTLINE)) {
            std::unique_ptr<char[]> t(it->GetUTF8Text(tesseract::RIL_TEXTLINE));
            Read r{};
            it->BoundingBox(tesseract::RIL_TEXTLINE, &r.l, &r.t, &r.r, &r.b);
            r.text = t ? join_cjk_spaces(drop_stray_marks(trim_unicode_space(t.get()))) : std::string();
            reads.push_back(std::move(r));
        }
        const char* lang = it->WordRecognitionLanguage();
        std::unique_ptr<char[]> w(it->GetUTF8Text(tesseract::RIL_WORD));
        if (Read& line = reads.back(); w) {
            int l, t, r, b;
            it->BoundingBox(tesseract::RIL_WORD, &l, &t, &r, &b);
            if (line.first.empty()) {
                line.first = trim_unicode_space(w.get());
                line.first_l = l, line.first_t = t, line.first_r = r, line.first_b = b;
                line.first_conf = it->Confidence(tesseract::RIL_WORD);
            } else if (line.second_l < 0) {
                line.second_l = l;
            }
        }
        if (lang && std::string_view(lang) == "eng" && w && has_ascii_letter(w.get())) reads.back().english = true;
    } while (it->Next(tesseract::RIL_WORD));
    std::vector<Read> kept;
    for (auto& r : reads) {
        if (icon_at_start(r) && r.text.compare(0, r.first.size(), r.first) == 0)
            r.text = std::string(trim_unicode_space(std::string_view(r.text).substr(r.first.size())));
        if (is_blank(r.text)) continue;
        if (r.english)
            if (auto again = reread_line(pix, r.l, r.t, r.r, r.b); again && cjk_count(*again) > cjk_count(r.text))
                r.text = drop_stray_marks(*again);
        kept.push_back(std::move(r));
    }
    return kept;
}

// Part of the page, enlarged by k.
PixPtr clip(Pix* page, int x, int y, int w, int h, float k) {
    Box* box = boxCreate(x, y, w, h);
    PixPtr part(pixClipRectangle(page, box, nullptr));
    boxDestroy(&box);
    if (part && k != 1.0f) part.reset(pixScale(part.get(), k, k));
    return part;
}

// Recognises rows [b.top, b.bottom) of `page` and appends its lines.
//
// A band of several cells (a table row, a store name and its chip, cards side
// by side) is read cell by cell, each as one block of text, and comes back as a
// person reads it: row by row across the cells, a wrapped cell's lines within
// its row, cell after cell. Read whole, the recogniser takes each column of a table for a block of
// its own and gives a table column by column, and lines of unlike baselines side
// by side lose characters.
void recognise_band(tesseract::TessBaseAPI& api, Pix* page, const TextBand& b, std::vector<Line>& out) {
    const float kx = b.cells.size() < 2 ? band_scale(b) : cell_scale(b);
    const int top = int(b.top), rows = int(b.bottom - b.top);
    if (b.cells.size() < 2 || b.same_line_counts) {
        PixPtr band = clip(page, 0, top, pixGetWidth(page), rows, kx);
        if (!band) return;
        // one-line cells side by side: one line across them, the row kept whole
        if (b.cells.size() >= 2 && b.one_line_cells) api.SetPageSegMode(tesseract::PSM_SINGLE_BLOCK);
        for (auto& r : read_lines(api, band.get()))
            out.push_back({int(float(r.t) / kx) + top, int(float(r.l) / kx), std::move(r.text)});
        api.SetPageSegMode(tesseract::PSM_AUTO);
        return;
    }
    constexpr int kCellMargin = 6;  // white beside a cell's ink, within the gap
    const int width = pixGetWidth(page);
    std::vector<std::vector<Read>> cells;
    std::vector<int> lefts;
    api.SetPageSegMode(tesseract::PSM_SINGLE_BLOCK);
    for (const auto& [x0, x1] : b.cells) {
        const int l = std::max(0, int(x0) - kCellMargin), r = std::min(width, int(x1) + kCellMargin);
        PixPtr cell = clip(page, l, top, r - l, rows, kx);
        if (!cell) continue;
        auto lines = read_lines(api, cell.get());
        if (lines.empty()) continue;
        cells.push_back(std::move(lines));
        lefts.push_back(int(x0));
    }
    api.SetPageSegMode(tesseract::PSM_AUTO);
    // Rows: lines of the cells whose heights overlap by a third of the lower one
    // share a row, and a line that overlaps two rows joins them (a wrapped cell's
    // two lines beside a one-line cell centred between them).
    struct Piece {
        int top, bottom, cell;
        std::string* text;
    };
    std::vector<Piece> pieces;
    for (size_t c = 0; c < cells.size(); ++c)
        for (auto& r : cells[c]) pieces.push_back({r.t, r.b, int(c), &r.text});
    std::vector<int> row_of(pieces.size());
    for (size_t i = 0; i < pieces.size(); ++i) row_of[i] = int(i);
    auto root = [&](int i) {
        while (row_of[i] != i) i = row_of[i] = row_of[row_of[i]];
        return i;
    };
    for (size_t i = 0; i < pieces.size(); ++i)
        for (size_t j = 0; j < i; ++j) {
            const int overlap = std::min(pieces[i].bottom, pieces[j].bottom) - std::max(pieces[i].top, pieces[j].top);
            const int lower = std::min(pieces[i].bottom - pieces[i].top, pieces[j].bottom - pieces[j].top);
            if (overlap > 0 && 8 * overlap >= lower) row_of[root(int(i))] = root(int(j));
        }
    // The one line of a cell that meets no line of another but sits in the gap
    // between the two lines of a wrapped cell (the other cells of a table row,
    // centred between its date and its time) joins the row of both.
    auto lines_of = [&](int cell) { return cells[size_t(cell)].size(); };
    for (size_t i = 0; i < pieces.size(); ++i) {
        if (lines_of(pieces[i].cell) != 1) continue;
        bool meets = false;
        for (size_t j = 0; j < pieces.size() && !meets; ++j)
            meets = pieces[j].cell != pieces[i].cell && std::min(pieces[i].bottom, pieces[j].bottom) > std::max(pieces[i].top, pieces[j].top);
        if (meets) continue;
        for (size_t j = 0; j + 1 < pieces.size(); ++j)
            if (pieces[j].cell != pieces[i].cell && lines_of(pieces[j].cell) == 2 && pieces[j + 1].cell == pieces[j].cell &&
                pieces[j].bottom <= pieces[i].top &&
                pieces[j + 1].top >= pieces[i].bottom) {
                row_of[root(int(i))] = root(int(j));
                row_of[root(int(j + 1))] = root(int(j));
            }
    }
    std::vector<std::pair<int, Line>> joined;  // by root
    // pieces are in cell order, each cell's lines top to bottom: a row's text follows
    for (size_t i = 0; i < pieces.size(); ++i) {
        const int r = root(int(i));
        auto it = std::find_if(joined.begin(), joined.end(), [&](const auto& p) { return p.first == r; });
        if (it == joined.end()) {
            joined.push_back({r, Line{int(float(pieces[i].top) / kx) + top, lefts[size_t(pieces[i].cell)], *pieces[i].text}});
            continue;
        }
        it->second.top = std::min(it->second.top, int(float(pieces[i].top) / kx) + top);
        it->second.text += " " + *pieces[i].text;
    }
    for (auto& [r, line] : joined) out.push_back(std::move(line));
}

}  // namespace

Result<OcrOutcome> recognise(const Frame& f) {

    // Grey page for the recogniser (it binarises grey itself).
    PixPtr page(pixCreate(int(f.width), int(f.height), 8));
    if (!page) return Error{"构造位图失败：内存不足"};
    std::vector<uint8_t> grey(size_t(f.width) * f.height);
    bgra_to_grey(f.bgra.data(), f.stride(), f.width, f.height, grey.data());
    l_uint32* data = pixGetData(page.get());
    const int wpl = pixGetWpl(page.get());
    for (uint32_t y = 0; y < f.height; ++y) {
        l_uint32* line = data + size_t(y) * wpl;
        const uint8_t* g = grey.data() + size_t(y) * f.width;
        for (uint32_t x = 0; x < f.width; ++x) SET_DATA_BYTE(line, x, g[x]);
    }

    std::vector<TextBand> bands = find_text_bands(grey.data(), f.width, f.height);
    grey = {};
    if (bands.empty()) return OcrOutcome{"", {}, "system"};

    EnginePool& pool = EnginePool::instance();
    pool.preload_chinese();
    const size_t workers = std::min(pool.max_engines(), bands.size());
    std::atomic<size_t> next{0};
    std::vector<std::vector<Line>> found(workers);
    std::vector<std::string> errors(workers);
    auto work = [&](size_t k) {
        one_openmp_thread_here();
        auto e = pool.acquire();
        if (!e) {
            errors[k] = e.error_text();
            return;
        }
        for (size_t i; (i = next.fetch_add(1)) < bands.size();) recognise_band(**e, page.get(), bands[i], found[k]);
        pool.release(std::move(*e));
    };
    std::vector<std::thread> threads;
    for (size_t k = 1; k < workers; ++k) threads.emplace_back(work, k);
    work(0);
    for (auto& t : threads) t.join();
    // Any worker that got an engine finishes every band; only no engine at all fails.
    if (std::all_of(errors.begin(), errors.end(), [](const std::string& e) { return !e.empty(); }))
        return Error{errors[0]};

    std::vector<Line> lines;
    for (auto& v : found) lines.insert(lines.end(), std::make_move_iterator(v.begin()), std::make_move_iterator(v.end()));
    // Top to bottom, then left to right (chat bubbles never share a row).
    std::sort(lines.begin(), lines.end(),
              [](const Line& a, const Line& b) { return a.top != b.top ? a.top < b.top : a.left < b.left; });
    OcrOutcome out;
    out.via = "system";
    for (auto& l : lines) {
        if (!out.text.empty()) out.text += '\n';
        out.text += l.text;
        out.lines.push_back(std::move(l.text));
    }
    return out;
}

}  // namespace hv

extern "C" __attribute__((visibility("default"))) void hv_tesseract_recognise(const hv::Frame* frame,
                                                                          std::optional<hv::Result<hv::OcrOutcome>>* out) {
    try {
        out->emplace(hv::recognise(*frame));
    } catch (const std::exception& e) {
        out->emplace(hv::Error{std::string("OCR 引擎异常: ") + e.what()});
    }
}
