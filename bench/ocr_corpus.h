// A synthetic corpus of chat captures with ground truth, for OCR quality figures.
//
// Each capture imitates a desktop chat message list: a light grey background,
// centred grey timestamps, white bubbles on the left and green bubbles on the right,
// black text of one size per capture (or the same in the dark theme's colours). The lines mix Chinese order talk with phone
// numbers, order numbers, prices and times. Everything is drawn from a fixed seed,
// so the corpus is the same on every run.
#pragma once

#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "../tests/native/ocr/text_render.h"

namespace hv::test {

struct CorpusCapture {
    Frame frame;
    float text_px = 14;
    std::vector<std::string> lines;  // ground truth, top to bottom
};

inline const Rgb kChatBackground{245, 245, 245};
inline const Rgb kWhiteBubble{255, 255, 255};
inline const Rgb kGreenBubble{149, 236, 105};
inline const Rgb kInk{25, 25, 25};
inline const Rgb kTimestampInk{153, 153, 153};

// The colours of one chat theme: the light one above, or the dark one (near-black
// list, dark grey bubbles with light text, green bubbles with dark text).
struct ChatPalette {
    Rgb background = kChatBackground, theirs = kWhiteBubble, mine = kGreenBubble;
    Rgb their_ink = kInk, my_ink = kInk, timestamp = kTimestampInk;
};
inline const ChatPalette kLightChat{};
inline const ChatPalette kDarkChat{{17, 17, 17}, {44, 44, 44}, {62, 181, 117}, {214, 214, 214}, {17, 17, 17}, {110, 110, 110}};

// One chat line from the fixed phrase book, with numbers drawn from `rng`.
inline std::string corpus_line(std::mt19937& rng) {
    auto digits = [&](int n) {
        std::string s;
        for (int i = 0; i < n; ++i) s += char('0' + rng() % 10);
        return s;
    };
    auto phone = [&] { return "1" + std::string(1, "3578"[rng() % 4]) + digits(9); };
    switch (rng() % 12) {
        case 0: return "您好，我想下单两箱苹果";
        case 1: return "订单号：" + digits(16);
        case 2: return "收货电话 " + phone();
        case 3: return "合计 " + std::to_string(20 + rng() % 900) + "." + digits(2) + " 元";
        case 4: return "明天上午十点前送到吗？";
        case 5: return "好的，已经安排发货了";
        case 6: return "联系人王先生 " + phone();
        case 7: return "单号 SF" + digits(12) + " 请查收";
        case 8: return "地址：北京市朝阳区建国路" + std::to_string(1 + rng() % 200) + "号";
        case 9: return "麻烦开一下发票，谢谢";
        case 10: return "数量 " + std::to_string(1 + rng() % 50) + " 件，单价 " + std::to_string(5 + rng() % 95) + " 元";
        default: return "收到，稍后给您回电话";
    }
}

// A w x h capture with text of `px` pixels; `seed` picks the messages.
inline std::optional<CorpusCapture> make_chat_capture(const TextRenderer& font, uint32_t w, uint32_t h, float px,
                                                      uint32_t seed, const ChatPalette& pal = kLightChat) {
    std::mt19937 rng(seed);
    CorpusCapture c{solid_frame(w, h, pal.background), px, {}};
    int y = int(px);
    const int pad = int(px * 0.8f), gap = int(px * 1.1f), line_h = int(px * 1.6f);
    while (true) {
        if (rng() % 4 == 0) {  // a timestamp between messages
            std::string ts = std::to_string(8 + rng() % 12) + ":" + std::to_string(10 + rng() % 50);
            float tpx = std::max(10.0f, px - 2);
            if (y + int(tpx) * 2 > int(h)) break;
            font.draw(c.frame, int(w) / 2 - font.measure(ts, tpx) / 2, y, ts, tpx, pal.timestamp);
            c.lines.push_back(ts);
            y += int(tpx) + gap;
        }
        int n = 1 + int(rng() % 2);
        std::vector<std::string> msg;
        int text_w = 0;
        for (int i = 0; i < n; ++i) {
            msg.push_back(corpus_line(rng));
            text_w = std::max(text_w, font.measure(msg.back(), px));
        }
        int bh = n * line_h + 2 * pad - (line_h - int(px));
        if (y + bh + gap > int(h)) break;
        bool mine = rng() % 2;
        int bw = text_w + 2 * pad;
        int bx = mine ? int(w) - 60 - bw : 60;
        fill_rect(c.frame, bx, y, bw, bh, mine ? pal.mine : pal.theirs);
        // the avatar beside the bubble
        fill_rect(c.frame, mine ? int(w) - 50 : 10, y, 40, 40, mine ? Rgb{90, 140, 200} : Rgb{220, 150, 80});
        for (int i = 0; i < n; ++i) {
            font.draw(c.frame, bx + pad, y + pad + i * line_h, msg[i], px, mine ? pal.my_ink : pal.their_ink);
            c.lines.push_back(msg[i]);
        }
        y += bh + gap;
    }
    return c;
}

}  // namespace hv::test
