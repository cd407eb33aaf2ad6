// Batch stitching: corpus scenes end to end (PNG decoded and compared with the
// ground truth), the counters and lines, the tail pass on a long image that ends
// in blank rows, and the height limits.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "chat_corpus.h"
#include "longshot/batch_stitch.h"
#include "longshot/frame_decode.h"
#include "win_cap/base64.h"
#include "win_cap/png_decode.h"

namespace hv::longshot {
namespace {

// Gives each test a folder of its own: the constructor creates it and the destructor deletes it
// with everything inside. Declare it before the StitchLog that writes there, so the log object is
// destroyed first.
class TempDir {
public:
    TempDir() {
        // The process id separates test programs running at the same time, and the counter
        // separates instances within one program.
        path_ = std::filesystem::temp_directory_path() /
                ("hv_batch_test_" + std::to_string(::getpid()) + "_" + std::to_string(counter_++));
        std::filesystem::create_directories(path_);
    }
    ~TempDir() { std::filesystem::remove_all(path_); }
    const std::filesystem::path& path() const { return path_; }

private:
    static inline int counter_ = 0;
    std::filesystem::path path_;
};

// A file that cannot be opened yields an empty string, so an empty result alone does not show that
// the file exists.
std::string read_file(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// A failed decode is recorded without ending the test; the empty Frame returned then makes the
// caller's size and pixel comparisons fail too.
Frame decode_result(const StitchResult& r) {
    auto bytes = base64_decode(r.png);
    EXPECT_TRUE(bytes.has_value());
    auto f = decode_png(*bytes);
    EXPECT_TRUE(f.ok()) << f.error_text();
    return f.ok() ? std::move(f).value() : Frame{};
}

struct SceneCase {
    std::string name;
    corpus::SceneSpec spec;
    bool whole;  // false: a frame cannot be placed and the image must say so
};
// GoogleTest finds this overload by argument-dependent lookup and prints the scene name in failure
// messages instead of the raw bytes of the struct.
void PrintTo(const SceneCase& c, std::ostream* os) { *os << c.name; }

class BatchCorpus : public testing::TestWithParam<SceneCase> {};

TEST_P(BatchCorpus, WholeOrApproximate) {
    const corpus::Scene scene = corpus::make_scene(GetParam().spec);
    TempDir dir;
    StitchLog log(dir.path());
    auto r = stitch_frames_builtin(scene.frames(), 60000, std::nullopt, log);
    ASSERT_TRUE(r.ok()) << r.error_text();
    const Frame got = decode_result(*r);
    EXPECT_EQ(r->mime, "image/png");
    EXPECT_EQ(r->slices, 1u);
    EXPECT_EQ(r->raw_height, r->height);
    EXPECT_EQ(r->height, got.height);
    if (GetParam().name == "grey245") EXPECT_EQ(r->approx, 0u) << r->debug;
    // The exact comparison runs only if no frame was placed approximately. A whole scene with
    // approx above 0 gets just the general checks, except grey245, where the line above already
    // reports that as a failure.
    if (GetParam().whole && r->approx == 0) {
        EXPECT_EQ(r->skipped, 1u) << r->debug;  // the last frame did not move
        // The count covers every input frame, the skipped still one included: 10 for these scenes.
        EXPECT_EQ(r->frames, scene.offsets.size());
        const Frame want = scene.expected();
        ASSERT_EQ(got.height, want.height);
        EXPECT_EQ(got.bgra, want.bgra);
    } else if (!GetParam().whole) {
        EXPECT_GT(r->approx, 0u);
        EXPECT_NE(r->debug.find("丢弃该帧"), std::string::npos) << r->debug;
        // What was kept before the jump is exact.
        const Frame want = scene.expected(*GetParam().spec.no_overlap_at - 1);
        // The expected image ends with the input box, which need not sit at that height in the
        // stitched result, so its rows are left out: 360 * 4 * 60 = 86400 bytes. Taking the
        // smaller size first keeps the comparison inside both buffers.
        const size_t n = std::min(got.bgra.size(), want.bgra.size()) - size_t(want.width) * 4 * scene.spec.input_rows;
        EXPECT_TRUE(std::equal(got.bgra.begin(), got.bgra.begin() + n, want.bgra.begin()));
    }
    const std::string file = read_file(log.file());
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    EXPECT_EQ(file.rfind("\n========== 拼接开始 ==========\n", 0), 0u);
    EXPECT_NE(file.find("frame#1 帧高="), std::string::npos);
}

std::vector<SceneCase> scenes() {
    std::vector<SceneCase> v;
    corpus::SceneSpec s;
    v.push_back({"grey245", s, true});
    s.seed = 14;
    v.push_back({"grey245_seed14", s, true});
    // The spec is carried over from the previous case, so each change adds up until s is reset.
    // The resets below keep this background and badge out of the later scenes.
    s.background = 250, s.seed = 11, s.badge_from = 5;
    v.push_back({"grey250_badge", s, true});
    s = {};
    s.identical_run = 6, s.seed = 12;
    v.push_back({"identical_runs", s, true});
    s = {};
    // Frame 6 jumps by window + 40 = 420 rows while a window shows 480 - 40 - 60 = 380, so 40
    // content rows are never captured and no true overlap exists.
    s.no_overlap_at = 6, s.seed = 13;
    v.push_back({"no_overlap_step", s, false});
    return v;
}

INSTANTIATE_TEST_SUITE_P(Scenes, BatchCorpus, testing::ValuesIn(scenes()), [](const auto& i) { return i.param.name; });

// A tall picture of textured and flat stretches, cut into frames [top, top + h).
Frame stripes(uint32_t w, const std::vector<std::pair<uint32_t, bool>>& runs) {
    Frame f;
    f.width = w;
    for (auto& r : runs) f.height += r.first;
    f.bgra.assign(size_t(w) * f.height * 4, 245);
    corpus::Rng rng{5};
    uint32_t y = 0;
    for (auto& [rows, textured] : runs) {
        for (uint32_t k = 0; k < rows; ++k, ++y)
            if (textured)
                for (uint32_t x = 0; x < w; ++x) {
                    // Values stay within 0 to 199, so a textured pixel can never equal the flat
                    // grey of 245.
                    uint8_t v = uint8_t(rng.next() % 200);
                    uint8_t* p = f.row(y) + x * 4;
                    p[0] = p[1] = p[2] = v;
                }
        }
    // The initial fill also put 245 into the alpha bytes; they must be opaque for the comparison
    // with the decoded PNG.
    for (size_t i = 3; i < f.bgra.size(); i += 4) f.bgra[i] = 255;
    return f;
}

// Copies whole rows, so the width is unchanged; top + h must not exceed the height of the tall
// picture.
Frame cut(const Frame& tall, uint32_t top, uint32_t h) {
    Frame f{tall.width, h, {}};
    f.bgra.assign(tall.bgra.begin() + size_t(top) * tall.stride(), tall.bgra.begin() + size_t(top + h) * tall.stride());
    return f;
}

// The long image ends in 80 flat rows and the first frame holds a flat stretch
// with more than half a frame below it: the tail pass used to copy that part of
// the first frame again.
TEST(Batch, TailPassDoesNotRepeatFirstFrameAfterFlatEnd) {
    const Frame tall = stripes(120, {{100, true}, {100, false}, {140, true}, {80, false}});
    TempDir dir;
    // The frames cover rows 0 to 260 and 160 to 420 and share 100 rows: 40 flat, then 60 textured.
    // A correct stitch therefore appends 160 rows and ends at 420.
    auto r = stitch_frames_builtin({cut(tall, 0, 260), cut(tall, 160, 260)}, 60000, std::nullopt, StitchLog(dir.path()));
    ASSERT_TRUE(r.ok()) << r.error_text();
    const Frame got = decode_result(*r);
    EXPECT_EQ(got.height, tall.height);
    EXPECT_EQ(got.bgra, tall.bgra);
    EXPECT_EQ(r->debug.find("接缝保护"), std::string::npos) << r->debug;
}

TEST(Batch, FailuresAndLimits) {
    TempDir dir;
    StitchLog log(dir.path());
    auto empty = stitch_frames_builtin({}, 60000, std::nullopt, log);
    ASSERT_FALSE(empty.ok());
    EXPECT_EQ(empty.error_text(), "没有截到任何帧");
    // Neither creating the log object nor refusing an empty list may create the log file.
    EXPECT_FALSE(std::filesystem::exists(log.file()));

    const corpus::Scene scene = corpus::make_scene({});
    const auto frames = scene.frames();
    auto zero = stitch_frames_builtin(frames, 0, std::nullopt, log);
    ASSERT_FALSE(zero.ok());
    EXPECT_EQ(zero.error_text(), "拼接结果无效");

    // A limit of 1 used to underflow the anchor search.
    auto one = stitch_frames_builtin(frames, 1, std::nullopt, log);
    ASSERT_TRUE(one.ok()) << one.error_text();
    EXPECT_EQ(one->height, 1u);

    // The first frame fills 480 of the 490 rows and the second reaches the limit after 10 more,
    // which leaves 10 - 2 = 8 frames unused.
    auto capped = stitch_frames_builtin(frames, scene.spec.frame_height + 10, std::nullopt, log);
    ASSERT_TRUE(capped.ok());
    EXPECT_EQ(capped->height, scene.spec.frame_height + 10);
    EXPECT_NE(capped->debug.find("已达高度上限 490px，剩余 8 帧不再拼接"), std::string::npos) << capped->debug;
    EXPECT_EQ(capped->skipped, 8u);

    // The small frame in the middle must be dropped without becoming the new reference: frame#2
    // still has to align with frame#0.
    std::vector<Frame> odd = {frames[0], Frame{10, 30, std::vector<uint8_t>(10 * 30 * 4)}, frames[1]};
    auto mixed = stitch_frames_builtin(odd, 60000, std::nullopt, log);
    ASSERT_TRUE(mixed.ok());
    EXPECT_EQ(mixed->approx, 1u);
    EXPECT_NE(mixed->debug.find("frame#1 帧高=30 -> 对齐验证失败（滚过头/内容突变），丢弃该帧"), std::string::npos);
    EXPECT_NE(mixed->debug.find("frame#2 帧高=480 -> 对齐成功"), std::string::npos) << mixed->debug;

    // One row below the minimum of 20, with a buffer of matching size, so the height alone causes
    // the refusal.
    auto tiny = stitch_frames_builtin({Frame{10, 19, std::vector<uint8_t>(10 * 19 * 4)}}, 60000, std::nullopt, log);
    ASSERT_FALSE(tiny.ok());
    EXPECT_EQ(tiny.error_text(), "首帧尺寸/数据无效（高度需 ≥20px）");
}

TEST(StitchLogFile, LinesAppendInOrder) {
    TempDir dir;
    StitchLog log(dir.path());
    log.line("a");
    log.line("b");
    EXPECT_EQ(read_file(log.file()), "a\nb\n");
    log.truncate();
    EXPECT_EQ(read_file(log.file()), "");
    // The log does not create missing parent folders; the line is dropped.
    StitchLog missing(dir.path() / "no" / "such");
    missing.line("lost");  // ignored, no crash
    EXPECT_FALSE(std::filesystem::exists(missing.file()));
}

}  // namespace
}  // namespace hv::longshot
