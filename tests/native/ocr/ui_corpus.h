// The interface-screen OCR corpus: regions of this program's own pages rendered by
// the real program (tests/e2e/tools/ocr_screens.ts writes them), each a PNG beside
// a JSON truth file with the text its DOM shows there, line by line in reading
// order. Shared by the OCR benchmark and the native tests.
//
// Figures of a recognition against the truth (normalised: white space dropped,
// full-width ASCII forms folded):
//   read    share of the shown characters that come back: matches of an edit
//           alignment between the truth and the recognised lines, the lines put
//           in the order that fits the truth best (so order does not count here)
//   added   recognised characters beyond those matches, per shown character
//   order   share of the recognised characters, on lines found in the truth,
//           whose lines come back in reading order: each line is placed where
//           it fits the truth best, and the longest run of lines (by characters)
//           whose places rise as they come back is in order. 1 when a table
//           comes back row by row (or cell by cell along its rows), well below
//           when it comes back column by column
//   digits  share of the digit strings shown (runs of three or more digits with
//           the . , : - / inside them; a blank ends one) that come back exactly
//           within one recognised line (blanks the recogniser puts in dropped)
#pragma once

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "text_render.h"
#include "win_cap/frame.h"
#include "win_cap/png_decode.h"

namespace hv::test {

struct UiCapture {
    std::string name, kind, theme;
    bool held_out = false;
    Frame frame;
    std::vector<std::string> lines;
};

inline std::filesystem::path ui_corpus_dir() { return std::filesystem::path(HV_SOURCE_DIR) / "tests/native/ocr/screens"; }

// Every region of the corpus, by name; empty when the folder is missing.
inline std::vector<UiCapture> load_ui_corpus(const std::filesystem::path& dir = ui_corpus_dir()) {
    std::vector<UiCapture> out;
    std::error_code ec;
    std::vector<std::filesystem::path> files;
    for (const auto& e : std::filesystem::directory_iterator(dir, ec))
        if (e.path().extension() == ".json") files.push_back(e.path());
    std::sort(files.begin(), files.end());
    auto slurp = [](const std::filesystem::path& p) {
        std::ifstream in(p, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    };
    for (const auto& f : files) {
        auto truth = nlohmann::json::parse(slurp(f), nullptr, false);
        if (truth.is_discarded()) continue;
        const std::string png = slurp(std::filesystem::path(f).replace_extension(".png"));
        auto frame = decode_png(std::span(reinterpret_cast<const uint8_t*>(png.data()), png.size()));
        if (!frame) continue;
        UiCapture c;
        c.name = truth.value("name", f.stem().string());
        c.kind = truth.value("kind", "other");
        c.theme = truth.value("theme", "light");
        c.held_out = truth.value("heldOut", false);
        c.frame = std::move(*frame);
        for (const auto& l : truth.value("lines", nlohmann::json::array())) c.lines.push_back(l.get<std::string>());
        out.push_back(std::move(c));
    }
    return out;
}

inline std::u32string ui_normalise(std::string_view s) {
    std::u32string out;
    for (uint32_t cp : utf8_code_points(s)) {
        if (cp == ' ' || cp == '\t' || cp == 0x3000 || cp == 0xA0 || cp == '\r' || cp == '\n') continue;
        if (cp >= 0xFF01 && cp <= 0xFF5E) cp -= 0xFEE0;  // full-width ASCII forms
        if (cp == 0xD7) cp = 'x';                          // a close button's ×
        out.push_back(cp);
    }
    return out;
}

// Matches of a global edit alignment (unit costs) of a against b, from the
// alignment itself rather than the distance: substitutions are not matches.
inline size_t aligned_matches(const std::u32string& a, const std::u32string& b) {
    // cost and matches per cell, row by row; ties of cost keep the most matches
    struct Cell {
        uint32_t cost, matches;
    };
    std::vector<Cell> prev(b.size() + 1), cur(b.size() + 1);
    for (size_t j = 0; j <= b.size(); ++j) prev[j] = {uint32_t(j), 0};
    auto better = [](Cell x, Cell y) { return x.cost != y.cost ? x.cost < y.cost : x.matches > y.matches; };
    for (size_t i = 1; i <= a.size(); ++i) {
        cur[0] = {uint32_t(i), 0};
        for (size_t j = 1; j <= b.size(); ++j) {
            Cell best{prev[j].cost + 1, prev[j].matches};
            if (Cell c{cur[j - 1].cost + 1, cur[j - 1].matches}; better(c, best)) best = c;
            const bool same = a[i - 1] == b[j - 1];
            if (Cell c{prev[j - 1].cost + (same ? 0u : 1u), prev[j - 1].matches + (same ? 1u : 0u)}; better(c, best)) best = c;
            cur[j] = best;
        }
        std::swap(prev, cur);
    }
    return prev[b.size()].matches;
}

struct Placement {
    size_t pos = 0, cost = 0;
};

// Where `line` fits best in `text` (semi-global alignment: free start and end in
// text): the end position of its cheapest placement minus the line's length,
// and the edits it takes there.
inline Placement best_position(const std::u32string& line, const std::u32string& text) {
    std::vector<uint32_t> prev(text.size() + 1, 0), cur(text.size() + 1);
    for (size_t i = 1; i <= line.size(); ++i) {
        cur[0] = uint32_t(i);
        for (size_t j = 1; j <= text.size(); ++j)
            cur[j] = std::min({prev[j] + 1, cur[j - 1] + 1, prev[j - 1] + (line[i - 1] == text[j - 1] ? 0u : 1u)});
        std::swap(prev, cur);
    }
    size_t end = 0;
    for (size_t j = 1; j <= text.size(); ++j)
        if (prev[j] < prev[end]) end = j;
    return {end > line.size() ? end - line.size() : 0, prev[end]};
}

// Digit strings of a text: runs of digits with . , : - / inside them, three
// characters or more.
inline std::vector<std::string> digit_strings(std::string_view s) {
    std::vector<std::string> out;
    std::string run;
    auto flush = [&] {
        while (!run.empty() && !(run.back() >= '0' && run.back() <= '9')) run.pop_back();
        if (run.size() >= 3) out.push_back(run);
        run.clear();
    };
    for (char c : s) {
        const bool digit = c >= '0' && c <= '9';
        if (digit || (!run.empty() && (c == '.' || c == ',' || c == ':' || c == '-' || c == '/')))
            run += c;
        else
            flush();
    }
    flush();
    return out;
}

// `s` with full-width ASCII forms folded, every other non-ASCII character as
// 0x7f, blanks kept as one space or dropped.
inline std::string ascii_folded(std::string_view s, bool keep_blanks) {
    std::string out;
    for (uint32_t cp : utf8_code_points(s)) {
        if (cp == ' ' || cp == 0x3000 || cp == 0xA0 || cp == '\t') {
            if (keep_blanks) out += ' ';
            continue;
        }
        if (cp >= 0xFF01 && cp <= 0xFF5E) cp -= 0xFEE0;
        if (cp < 0x80) out += char(cp);
        else out += '\x7f';  // any other character, kept as one
    }
    return out;
}

struct UiScore {
    size_t shown = 0, matched = 0, recognised = 0, digit_strings = 0, digits_exact = 0, regions = 0;
    size_t order_chars = 0, in_order = 0;  // characters of the lines found in the truth, and of those in order
    double ms = 0;
    void add(const UiScore& o) {
        shown += o.shown, matched += o.matched, recognised += o.recognised, in_order += o.in_order, order_chars += o.order_chars;
        digit_strings += o.digit_strings, digits_exact += o.digits_exact, regions += o.regions, ms += o.ms;
    }
    double read() const { return shown ? double(matched) / double(shown) : 1.0; }
    double added() const { return shown ? double(recognised - std::min(recognised, matched)) / double(shown) : 0.0; }
    double order() const { return order_chars ? double(in_order) / double(order_chars) : 1.0; }
    double digits() const { return digit_strings ? double(digits_exact) / double(digit_strings) : 1.0; }
};

inline UiScore score_ui(const std::vector<std::string>& truth, const std::vector<std::string>& got) {
    UiScore s;
    s.regions = 1;
    std::u32string t;
    for (const auto& l : truth) t += ui_normalise(l);
    std::vector<std::u32string> hyp;
    for (const auto& g : got)
        if (auto h = ui_normalise(g); !h.empty()) hyp.push_back(std::move(h));
    std::u32string as_given;
    for (const auto& h : hyp) as_given += h;
    std::vector<Placement> at;
    std::vector<std::pair<size_t, size_t>> placed;
    for (size_t i = 0; i < hyp.size(); ++i) {
        at.push_back(best_position(hyp[i], t));
        placed.emplace_back(at.back().pos, i);
    }
    std::stable_sort(placed.begin(), placed.end());
    std::u32string best;
    for (const auto& [pos, i] : placed) best += hyp[i];
    s.shown = t.size();
    s.recognised = as_given.size();
    s.matched = aligned_matches(t, best);
    // Lines found in the truth (fewer edits than half their length), and the
    // heaviest run of them whose places do not fall, as they came back.
    std::vector<size_t> found;
    for (size_t i = 0; i < hyp.size(); ++i)
        if (2 * at[i].cost < hyp[i].size()) found.push_back(i);
    std::vector<size_t> heaviest(found.size());
    for (size_t a = 0; a < found.size(); ++a) {
        heaviest[a] = hyp[found[a]].size();
        for (size_t b = 0; b < a; ++b)
            if (at[found[b]].pos <= at[found[a]].pos) heaviest[a] = std::max(heaviest[a], heaviest[b] + hyp[found[a]].size());
    }
    size_t found_chars = 0;
    for (size_t i : found) found_chars += hyp[i].size();
    s.order_chars = found_chars;
    s.in_order = heaviest.empty() ? 0 : *std::max_element(heaviest.begin(), heaviest.end());
    std::vector<std::string> folded;
    for (const auto& g : got) folded.push_back(ascii_folded(g, false));
    for (const auto& l : truth)
        for (const auto& d : digit_strings(ascii_folded(l, true))) {
            ++s.digit_strings;
            s.digits_exact += std::any_of(folded.begin(), folded.end(), [&](const std::string& g) { return g.find(d) != std::string::npos; });
        }
    return s;
}

}  // namespace hv::test
