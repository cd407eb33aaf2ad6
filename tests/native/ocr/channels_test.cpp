// The three live channels: HTTP against a loopback stub, the external program with
// stand-in programs, and the in-process engine on a rendered line.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <thread>

#include "ocr/external_channel.h"
#include "ocr/http_channel.h"
#include "ocr/system_channel.h"
#include "ocr_prep/prepare.h"
#include "text_render.h"

namespace hv {
namespace {

namespace fs = std::filesystem;

// Answers one request on 127.0.0.1 with a fixed status and body, and keeps what
// it received.
class StubServer {
public:
    StubServer(int status, std::string body) : m_status(status), m_body(std::move(body)) {
        m_fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(m_fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
        ::listen(m_fd, 1);
        socklen_t len = sizeof a;
        ::getsockname(m_fd, reinterpret_cast<sockaddr*>(&a), &len);
        m_port = ntohs(a.sin_port);
        m_thread = std::thread([this] { serve(); });
    }
    ~StubServer() {
        ::shutdown(m_fd, SHUT_RDWR);
        ::close(m_fd);
        m_thread.join();
    }
    std::string url() const { return "http://127.0.0.1:" + std::to_string(m_port) + "/ocr"; }
    std::string request;  // headers and body, as received

private:
    void serve() {
        int c = ::accept(m_fd, nullptr, nullptr);
        if (c < 0) return;
        char buf[65536];
        size_t need = std::string::npos;
        while (true) {
            ssize_t n = ::read(c, buf, sizeof buf);
            if (n <= 0) break;
            request.append(buf, size_t(n));
            size_t end = request.find("\r\n\r\n");
            if (end != std::string::npos && need == std::string::npos) {
                size_t cl = request.find("Content-Length: ");
                need = end + 4 + (cl < end ? std::stoul(request.substr(cl + 16)) : 0);
            }
            if (need != std::string::npos && request.size() >= need) break;
        }
        std::string reply = "HTTP/1.1 " + std::to_string(m_status) + " X\r\nContent-Length: " +
                            std::to_string(m_body.size()) + "\r\nConnection: close\r\n\r\n" + m_body;
        (void)::write(c, reply.data(), reply.size());
        ::close(c);
    }
    int m_fd = -1, m_status;
    uint16_t m_port = 0;
    std::string m_body;
    std::thread m_thread;
};

const Frame kPixel{1, 1, {0x10, 0x20, 0x30, 0xFF}};

TEST(HttpChannel, PostsPngAndReadsReply) {
    StubServer s(200, R"({"result":"总","lines":["a",{"text":"b"},{"x":1},3,""]})");
    auto r = http_ocr(kPixel, "  " + s.url() + "\n");
    ASSERT_TRUE(r.ok()) << r.error_text();
    EXPECT_EQ(r->text, "总");
    EXPECT_EQ(r->lines, (std::vector<std::string>{"a", "b", ""}));
    EXPECT_EQ(r->via, "http");
    EXPECT_NE(s.request.find("POST /ocr"), std::string::npos);
    EXPECT_NE(s.request.find("Content-Type: image/png"), std::string::npos);
    EXPECT_NE(s.request.find("\x89PNG"), std::string::npos);
}

TEST(HttpChannel, Failures) {
    struct Case { std::string name; int status; std::string body; std::string want_prefix; };
    for (const auto& c : std::vector<Case>{
             {"status_500", 500, "boom", "请求失败："},
             {"not_json", 200, "<html>", "响应不是 JSON：<html>"},
             {"no_text_key", 200, "[1,2]", "响应缺少 text 字段"}}) {
        StubServer s(c.status, c.body);
        auto r = http_ocr(kPixel, s.url());
        ASSERT_FALSE(r.ok()) << c.name;
        EXPECT_EQ(r.error_text().rfind(c.want_prefix, 0), 0u) << c.name << ": " << r.error_text();
        if (c.status == 500) {
            EXPECT_NE(r.error_text().find("500"), std::string::npos);
            EXPECT_NE(r.error_text().find(s.url()), std::string::npos);
        }
    }
    EXPECT_EQ(http_ocr(kPixel, " \u3000").error_text(), "未配置 OCR 服务地址");
    auto other_scheme = http_ocr(kPixel, "file:///etc/passwd");
    ASSERT_FALSE(other_scheme.ok());
    EXPECT_EQ(other_scheme.error_text().rfind("请求失败：", 0), 0u);
}

TEST(HttpChannel, ReplyRules) {
    struct Case { std::string name, body, want_text; bool ok; };
    for (const auto& c : std::vector<Case>{
             {"text_empty_result_ignored", R"({"text":"","result":"x"})", "", true},
             {"text_number_uses_result", R"({"text":1,"result":"r"})", "r", true},
             {"bad_utf8_replaced", "{\"text\":\"a\xFF\"}", "a\uFFFD", true},
             {"object_without_keys", R"({"x":1})", "", false}}) {
        auto r = parse_http_ocr_reply(c.body);
        ASSERT_EQ(r.ok(), c.ok) << c.name;
        if (c.ok) EXPECT_EQ(r->text, c.want_text) << c.name;
    }
}

TEST(HttpChannel, BodyOverLimitIsReadFailure) {
    StubServer s(200, std::string(2048, 'x'));
    HttpOcrLimits lim;
    lim.max_body = 1024;
    auto r = http_ocr(kPixel, s.url(), lim);
    ASSERT_FALSE(r.ok());
    EXPECT_EQ(r.error_text().rfind("读取响应失败：", 0), 0u) << r.error_text();
}

// Stand-in programs in a private folder, used in place of `tesseract`.
class ExternalChannel : public testing::Test {
protected:
    void SetUp() override {
        m_dir = fs::temp_directory_path() / ("hv_ocr_ext_" + std::to_string(::getpid()));
        fs::create_directories(m_dir);
    }
    void TearDown() override { fs::remove_all(m_dir); }
    std::string script(const std::string& name, const std::string& body) {
        fs::path p = m_dir / name;
        std::ofstream(p) << "#!/bin/sh\n" << body << "\n";
        fs::permissions(p, fs::perms::owner_all);
        return p.string();
    }
    ExternalOcrOptions opts(std::string program, int limit_ms = 10'000) {
        ExternalOcrOptions o;
        o.program = std::move(program);
        o.time_limit = std::chrono::milliseconds(limit_ms);
        o.temp_dir = m_dir.string();
        return o;
    }
    fs::path m_dir;
};

TEST_F(ExternalChannel, PassesArgumentsAndSplitsOutput) {
    // echoes its arguments, then three lines ended by CRLF, CRLF and LF
    auto prog = script("fake", R"(echo "$@" >&2; printf 'word\r\n\r\n  two words  \n'; echo "$1|$2|$3|$4" > "$(dirname "$1")/args")");
    auto r = external_ocr(kPixel, opts(prog));
    ASSERT_TRUE(r.ok()) << r.error_text();
    EXPECT_EQ(r->text, "word\r\n\r\n  two words  \n");
    EXPECT_EQ(r->lines, (std::vector<std::string>{"word", "two words"}));
    EXPECT_EQ(r->via, "external");
    std::string args;
    std::getline(std::ifstream(m_dir / "hv-wx-ocr" / "args"), args);
    EXPECT_EQ(args, (m_dir / "hv-wx-ocr" / "shot.png").string() + "|stdout|-l|chi_sim+eng");
    EXPECT_TRUE(fs::exists(m_dir / "hv-wx-ocr" / "shot.png")) << "the picture stays behind";
}

TEST_F(ExternalChannel, FailureStatusAndNoOutputIsBlank) {
    auto r = external_ocr(kPixel, opts(script("fails", "exit 3")));
    ASSERT_TRUE(r.ok());
    EXPECT_EQ(r->text, "");
}

TEST_F(ExternalChannel, MissingProgram) {
    auto r = external_ocr(kPixel, opts("hv-no-such-program-xyz"));
    ASSERT_FALSE(r.ok());
    EXPECT_EQ(r.error_text().rfind("未安装 tesseract：", 0), 0u) << r.error_text();
}

TEST_F(ExternalChannel, OverrunningChildIsKilledAndReaped) {
    auto pidfile = (m_dir / "pid").string();
    auto r = external_ocr(kPixel, opts(script("hang", "echo $$ > " + pidfile + "; exec sleep 600"), 300));
    ASSERT_FALSE(r.ok());
    EXPECT_NE(r.error_text().find("超时"), std::string::npos) << r.error_text();
    std::string pid;
    std::getline(std::ifstream(pidfile), pid);
    ASSERT_FALSE(pid.empty());
    // reaped: no process (not even a zombie) of that id is left
    EXPECT_FALSE(fs::exists("/proc/" + pid)) << pid;
}

TEST_F(ExternalChannel, RefusesFolderThatIsALink) {
    fs::create_directories(m_dir / "elsewhere");
    fs::create_directory_symlink(m_dir / "elsewhere", m_dir / "hv-wx-ocr");
    auto r = external_ocr(kPixel, opts(script("fake", "echo x")));
    ASSERT_FALSE(r.ok());
    EXPECT_EQ(r.error_text().rfind("建临时目录失败：", 0), 0u) << r.error_text();
}

TEST(SystemChannel, EmptyFrame) { EXPECT_EQ(system_ocr(Frame{}).error_text(), "空帧"); }

// Without the language data the engine cannot start, and the message says what to
// install here. In a child process: the engine pool keeps its start failure.
TEST(SystemChannelDeathTest, MissingLanguageDataNamesTesseractsPackages) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            ::setenv("TESSDATA_PREFIX", "/nonexistent-tessdata", 1);
            Frame f = test::solid_frame(200, 60, {255, 255, 255});
            for (int x = 20; x < 180; x += 12) test::fill_rect(f, x, 20, 6, 16, {0, 0, 0});  // a line of ink
            auto r = system_ocr(f);
            const std::string m = r.ok() ? "ok" : r.error_text();
            std::fprintf(stderr, "%s\n", m.c_str());
            std::exit(m.find("Windows") == std::string::npos ? 0 : 1);
        },
        testing::ExitedWithCode(0), "创建 OCR 引擎失败（.*请确认已安装 tesseract 的简体中文和英文语言数据（tesseract-ocr-chi-sim、tesseract-ocr-eng）");
}

// A long vertical rule (the rail's border, a panel's edge) keeps no row from
// being flat; a row's ink splits into cells at gaps as wide as its lines are
// high, and a wrapped cell beside one-line cells is told apart.
TEST(SystemChannel, BandsSeeThroughRulesAndSplitIntoCells) {
    const uint32_t w = 200, h = 120;
    std::vector<uint8_t> g(w * h, 250);
    for (uint32_t y = 0; y < h; ++y) g[y * w + 198] = 0;  // the rule, down the whole height
    auto ink = [&](uint32_t x0, uint32_t x1, uint32_t y0, uint32_t y1) {
        for (uint32_t y = y0; y < y1; ++y)
            for (uint32_t x = x0; x < x1; x += 2) g[y * w + x] = 0;
    };
    // a row of two one-line cells, 40 columns apart
    ink(10, 60, 10, 22), ink(100, 150, 10, 22);
    // a row whose first cell wraps onto two lines beside a one-line cell
    ink(10, 60, 60, 72), ink(10, 60, 76, 88), ink(100, 150, 68, 80);
    auto bands = find_text_bands(g.data(), w, h);
    ASSERT_EQ(bands.size(), 2u);
    EXPECT_EQ(bands[0].top, 4u);
    EXPECT_EQ(bands[0].bottom, 28u);
    ASSERT_EQ(bands[0].cells.size(), 2u);
    EXPECT_EQ(bands[0].cells[0], std::make_pair(10u, 59u));
    EXPECT_EQ(bands[0].cells[1], std::make_pair(100u, 149u));
    EXPECT_TRUE(bands[0].one_line_cells);
    ASSERT_EQ(bands[1].cells.size(), 2u);
    EXPECT_FALSE(bands[1].one_line_cells);
    EXPECT_FALSE(bands[1].same_line_counts);
}

TEST(SystemChannel, BandsSplitAtFlatRows) {
    // rows: 20 flat, 10 with ink, 30 flat, 3 with ink (too low), 20 flat
    const uint32_t w = 10, h = 83;
    std::vector<uint8_t> g(w * h, 250);
    for (uint32_t y = 20; y < 30; ++y) g[y * w + 3] = 0;
    for (uint32_t y = 60; y < 63; ++y) g[y * w + 3] = 0;
    auto bands = find_text_bands(g.data(), w, h);
    ASSERT_EQ(bands.size(), 1u);
    EXPECT_EQ(bands[0].top, 14u);
    EXPECT_EQ(bands[0].bottom, 36u);
    EXPECT_EQ(bands[0].line_rows, 10u);
}

// Lines of one band close enough to share it: its line height is the median of
// theirs, not the band's, and decides the enlargement.
TEST(SystemChannel, BandLineHeightDecidesItsScale) {
    const uint32_t w = 10;
    for (auto [line, want_scale] : {std::pair{12u, 2.0f}, {20u, 2.0f}, {21u, 1.0f}, {40u, 1.0f}}) {
        const uint32_t h = 3 * line + 40;
        std::vector<uint8_t> g(w * h, 250);
        for (uint32_t k = 0; k < 3; ++k)  // three lines, 4 blank rows apart
            for (uint32_t y = 10 + k * (line + 4); y < 10 + k * (line + 4) + line; ++y) g[y * w + 3] = 0;
        auto bands = find_text_bands(g.data(), w, h);
        ASSERT_EQ(bands.size(), 1u) << line;
        EXPECT_EQ(bands[0].line_rows, line);
        EXPECT_EQ(band_scale(bands[0]), want_scale) << line;
    }
}

// A rendered chat line on a green bubble, prepared and recognised in-process.
TEST(SystemChannel, RecognisesRenderedGreenBubbleLine) {
    auto font = test::TextRenderer::open();
    if (!font) GTEST_SKIP() << "fonts-noto-cjk missing";
    Frame f = test::solid_frame(800, 120, {245, 245, 245});
    test::fill_rect(f, 380, 30, 360, 44, {149, 236, 105});
    font->draw(f, 392, 44, "订单号：4822997307052207", 15, {25, 25, 25});
    auto r = system_ocr(prepare_for_ocr(f, OcrPrepOptions{}));
    ASSERT_TRUE(r.ok()) << r.error_text();
    EXPECT_EQ(r->via, "system");
    ASSERT_EQ(r->lines.size(), 1u) << r->text;
    EXPECT_NE(r->lines[0].find("4822997307052207"), std::string::npos) << r->lines[0];
    EXPECT_NE(r->lines[0].find("订单号"), std::string::npos) << r->lines[0];
}

// Chat messages that once lost their starts or came back in letters: each line
// is read from its first two characters, with its digits exact.
struct ChatCase {
    const char* name;
    std::vector<std::string> lines;
    float px;
    test::Rgb list, bubble, ink;
    bool mine = false;  // the user's own message: on the right
};

class SystemChannelChat : public testing::TestWithParam<ChatCase> {};

TEST_P(SystemChannelChat, ReadsEachLineWhole) {
    auto font = test::TextRenderer::open();
    if (!font) GTEST_SKIP() << "fonts-noto-cjk missing";
    const ChatCase& c = GetParam();
    // a bubble as the chat corpus draws it: padding 0.8 em, lines 1.6 em apart
    const int pad = int(c.px * 0.8f), line_h = int(c.px * 1.6f);
    int text_w = 0;
    for (const auto& l : c.lines) text_w = std::max(text_w, font->measure(l, c.px));
    const int bw = text_w + 2 * pad, bx = c.mine ? 800 - 60 - bw : 60;
    Frame f = test::solid_frame(800, 140, c.list);
    test::fill_rect(f, bx, 30, bw, int(c.lines.size() - 1) * line_h + int(c.px) + 2 * pad, c.bubble);
    test::fill_rect(f, c.mine ? 750 : 10, 30, 40, 40, {220, 150, 80});
    for (size_t i = 0; i < c.lines.size(); ++i) font->draw(f, bx + pad, 30 + pad + int(i) * line_h, c.lines[i], c.px, c.ink);

    auto r = system_ocr(prepare_for_ocr(f, OcrPrepOptions{}));
    ASSERT_TRUE(r.ok()) << r.error_text();
    auto digits = [](std::string_view s) {
        std::string d;
        for (char ch : s)
            if (ch >= '0' && ch <= '9') d += ch;
        return d;
    };
    for (const auto& want : c.lines) {
        const std::string start = want.substr(0, 6);  // two Chinese characters
        bool found = false;
        for (const auto& got : r->lines) found = found || (got.rfind(start, 0) == 0 && digits(got) == digits(want));
        EXPECT_TRUE(found) << "\"" << want << "\" not read whole; got:\n" << r->text;
    }
}

const test::Rgb kLightList{245, 245, 245}, kGreen{149, 236, 105}, kInk{25, 25, 25};
const test::Rgb kDarkList{17, 17, 17}, kDarkBubble{44, 44, 44}, kLightInk{214, 214, 214};

INSTANTIATE_TEST_SUITE_P(
    , SystemChannelChat,
    testing::Values(
        // 12 px: the line starts were lost at the text's own size
        ChatCase{"SmallTwoLines", {"订单号：5049247633709753", "地址：北京市朝阳区建国路48号"}, 12, kLightList, kGreen, kInk, true},
        // the English model took "合计" and misread the amount
        ChatCase{"DarkAmount", {"合计 772.76 元"}, 16, kDarkList, kDarkBubble, kLightInk},
        // dense dark-theme lines: specks between them, then letters
        ChatCase{"DarkTwoLines", {"您好，我想下单两箱苹果", "数量 8 件，单价 35 元"}, 12, kDarkList, kDarkBubble, kLightInk},
        ChatCase{"DarkTwoLinesAgain", {"麻烦开一下发票，谢谢", "数量 40 件，单价 96 元"}, 12, kDarkList, kDarkBubble, kLightInk}),
    [](const testing::TestParamInfo<ChatCase>& i) { return std::string(i.param.name); });

}  // namespace
}  // namespace hv
