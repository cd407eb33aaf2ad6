// Captures of screens that are not chats, with ground truth: an order form, an
// order table, text on coloured panels, and a login window (a large blue panel
// with white text beside a white side with input boxes). Drawn from fixed data,
// so every run sees the same pictures.
#pragma once

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "text_render.h"

namespace hv::test {

struct SceneCapture {
    std::string name;
    Frame frame;
    std::vector<std::string> lines;  // every text drawn, top to bottom
};

namespace scene_detail {

// One text, remembered as a line of the truth.
struct Pen {
    const TextRenderer& font;
    SceneCapture& c;
    void text(int x, int y, const std::string& s, float px, Rgb ink) {
        font.draw(c.frame, x, y, s, px, ink);
        c.lines.push_back(s);
    }
};

inline void box(Frame& f, int x, int y, int w, int h, Rgb border, Rgb fill) {
    fill_rect(f, x, y, w, h, border);
    fill_rect(f, x + 1, y + 1, w - 2, h - 2, fill);
}

}  // namespace scene_detail

// The order details form of a shop's back office.
inline SceneCapture form_scene(const TextRenderer& font) {
    using namespace scene_detail;
    SceneCapture c{"form", solid_frame(720, 420, {255, 255, 255}), {}};
    Pen pen{font, c};
    const Rgb label{96, 98, 102}, ink{48, 49, 51}, border{220, 223, 230};
    pen.text(24, 20, "订单详情", 18, {31, 35, 41});
    fill_rect(c.frame, 0, 56, 720, 1, border);
    const std::vector<std::pair<std::string, std::string>> rows = {
        {"收货人：", "王先生"}, {"联系电话：", "13812345678"}, {"订单编号：", "2024061812345678"},
        {"收货地址：", "北京市朝阳区建国路88号"}, {"实付金额：", "¥ 268.50"},
    };
    int y = 76;
    for (const auto& [k, v] : rows) {
        pen.text(24, y + 9, k, 14, label);
        box(c.frame, 130, y, 400, 34, border, {255, 255, 255});
        pen.text(142, y + 9, v, 14, ink);
        y += 50;
    }
    fill_rect(c.frame, 130, y + 6, 104, 36, {22, 119, 255});
    pen.text(150, y + 16, "提交订单", 16, {255, 255, 255});
    return c;
}

// A table of orders with a grey header and grid lines.
inline SceneCapture table_scene(const TextRenderer& font) {
    using namespace scene_detail;
    SceneCapture c{"table", solid_frame(760, 300, {255, 255, 255}), {}};
    const Rgb line{235, 238, 245}, ink{51, 51, 51};
    const int cols[] = {16, 220, 420, 560};
    const std::vector<std::vector<std::string>> rows = {
        {"订单号", "商品", "数量", "金额"},
        {"SF1234567890", "红富士苹果", "2 箱", "128.00"},
        {"SF2345678901", "赣南脐橙", "5 斤", "49.90"},
        {"SF3456789012", "东北大米", "1 袋", "89.00"},
        {"SF4567890123", "土鸡蛋", "30 枚", "36.50"},
    };
    fill_rect(c.frame, 0, 0, 760, 44, {245, 247, 250});
    int y = 0;
    for (size_t r = 0; r < rows.size(); ++r) {
        // one line of the truth per table row, cells joined by blanks
        std::string joined;
        for (size_t k = 0; k < rows[r].size(); ++k) {
            font.draw(c.frame, cols[k], y + 13, rows[r][k], 15, r == 0 ? Rgb{144, 147, 153} : ink);
            joined += (k ? " " : "") + rows[r][k];
        }
        c.lines.push_back(joined);
        y += 44;
        fill_rect(c.frame, 0, y - 1, 760, 1, line);
    }
    for (int x : {200, 400, 540}) fill_rect(c.frame, x, 0, 1, y, line);
    return c;
}

// Notices on coloured panels: white text on a red and on a dark green panel,
// dark text on a yellow one.
inline SceneCapture panel_scene(const TextRenderer& font) {
    using namespace scene_detail;
    SceneCapture c{"coloured panels", solid_frame(640, 330, {240, 242, 245}), {}};
    Pen pen{font, c};
    fill_rect(c.frame, 20, 20, 600, 90, {245, 34, 45});
    pen.text(40, 36, "限时活动：满 199 减 30", 18, {255, 255, 255});
    pen.text(40, 72, "活动时间 6月18日 至 6月20日", 14, {255, 255, 255});
    fill_rect(c.frame, 20, 125, 600, 90, {0, 120, 90});
    pen.text(40, 141, "已发货，运单号 YT9876543210", 16, {255, 255, 255});
    pen.text(40, 177, "预计 2 天内送达", 14, {255, 255, 255});
    fill_rect(c.frame, 20, 230, 600, 80, {255, 229, 143});
    pen.text(40, 246, "温馨提示：请在 24 小时内付款", 16, {97, 62, 0});
    pen.text(40, 278, "客服电话 400-800-1234", 14, {97, 62, 0});
    return c;
}

// The program's own login card: a blue panel shading from #2f6bff at the top left
// to #5a8dff at the bottom right, with white text, beside a white side with the
// sign-in texts. `panel_only` frames the blue panel alone.
inline SceneCapture login_scene(const TextRenderer& font, bool panel_only) {
    using namespace scene_detail;
    const int pw = 356, ph = 460;
    SceneCapture c{panel_only ? "login panel" : "login window", solid_frame(panel_only ? pw : 820, ph, {255, 255, 255}), {}};
    for (int y = 0; y < ph; ++y)
        for (int x = 0; x < pw; ++x) {
            const float t = std::clamp((0.35f * float(x) / pw + 0.94f * float(y) / ph) / 1.29f, 0.0f, 1.0f);
            auto mix = [&](int a, int b) { return uint8_t(std::lround(float(a) + (float(b) - float(a)) * t)); };
            fill_rect(c.frame, x, y, 1, 1, {mix(0x2f, 0x5a), mix(0x6b, 0x8d), mix(0xff, 0xff)});
        }
    Pen pen{font, c};
    const Rgb white{255, 255, 255}, soft{225, 234, 255};
    pen.text(28, 108, "衡岫 Zuzu", 24, white);
    pen.text(28, 154, "衡岫 · 商家的私域经营工具", 14, soft);
    pen.text(28, 210, "开什么店都能用", 14, white);
    pen.text(28, 230, "多行业现成经营系统", 12, soft);
    pen.text(28, 266, "AI 帮你做生意", 14, white);
    pen.text(28, 286, "经营参谋 · 增长 · 内容 AI 专家", 12, soft);
    pen.text(28, 400, "客服热线 400-000-0000", 12, soft);
    if (panel_only) return c;
    pen.text(506, 50, "衡岫APP扫码登录", 20, {31, 31, 31});
    box(c.frame, 490, 100, 196, 196, {238, 238, 238}, {255, 255, 255});
    pen.text(504, 160, "网络连接超时，请点击刷新", 14, {51, 51, 51});
    fill_rect(c.frame, 548, 210, 80, 30, {47, 107, 255});
    pen.text(560, 217, "点击刷新", 14, white);
    pen.text(490, 322, "验证码登录/注册", 14, {47, 107, 255});
    pen.text(468, 412, "登录即代表同意《用户协议》与《隐私政策》", 12, {140, 140, 140});
    return c;
}

inline std::vector<std::function<SceneCapture(const TextRenderer&)>> screen_scenes() {
    return {form_scene, table_scene, panel_scene, [](const TextRenderer& f) { return login_scene(f, false); },
            [](const TextRenderer& f) { return login_scene(f, true); }};
}

}  // namespace hv::test
