// The viewer's file for "系统看图": only a picture this program encoded, in a
// folder of the user's own under the temporary folder, the newest few kept.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "longshot/frame_decode.h"
#include "longshot/view_file.h"
#include "win_cap/base64.h"
#include "win_cap/png_encode.h"

namespace hv::longshot {
namespace {

namespace fs = std::filesystem;

class ViewFile : public testing::Test {
protected:
    void SetUp() override {
        std::string tmpl = (fs::temp_directory_path() / "hv-view-XXXXXX").string();
        root = mkdtemp(tmpl.data());
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(root, ec);
    }
    static std::string frame_b64(uint8_t shade) {
        Frame f;
        f.width = 3, f.height = 2;
        f.bgra.assign(3 * 2 * 4, shade);
        return *encode_png_b64(f);
    }
    static std::vector<uint8_t> read(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    fs::path root;
};

TEST_F(ViewFile, WritesThePictureAsAPngOfItsOwn) {
    const std::string b64 = frame_b64(90);
    auto path = write_view_png(b64, root.string());
    ASSERT_TRUE(path.ok()) << path.error_text();
    EXPECT_EQ(fs::path(*path).parent_path(), root / kViewFolder);
    EXPECT_EQ(fs::path(*path).extension(), ".png");
    EXPECT_EQ(fs::status(root / kViewFolder).permissions() & fs::perms::all, fs::perms::owner_all);
    auto back = decode_frame_b64(base64_encode(read(*path)));
    ASSERT_TRUE(back.ok()) << back.error_text();
    EXPECT_EQ(back->bgra, decode_frame_b64(b64)->bgra);
}

TEST_F(ViewFile, WhatIsNotAFrameWritesNothing) {
    // A page's bytes never reach the file: text that is no PNG, a JPEG, a data: address.
    const std::string jpeg = base64_encode(std::vector<uint8_t>{0xFF, 0xD8, 0xFF, 0xE0, 0, 16, 'J', 'F', 'I', 'F', 0, 1});
    for (const std::string& bad : {std::string("<script>"), jpeg, "data:image/png;base64," + frame_b64(1)}) {
        auto path = write_view_png(bad, root.string());
        EXPECT_FALSE(path.ok()) << bad.substr(0, 30);
    }
    EXPECT_FALSE(fs::exists(root / kViewFolder));
}

TEST_F(ViewFile, ARefusedFolderIsAnError) {
    // A link of that name, as another user could leave in a shared /tmp.
    fs::create_directory(root / "elsewhere");
    fs::create_directory_symlink(root / "elsewhere", root / kViewFolder);
    auto path = write_view_png(frame_b64(5), root.string());
    ASSERT_FALSE(path.ok());
    EXPECT_EQ(path.error_text().rfind("写入看图文件失败: ", 0), 0u) << path.error_text();
    EXPECT_TRUE(fs::is_empty(root / "elsewhere"));
}

TEST_F(ViewFile, KeepsTheNewestFiles) {
    std::vector<std::string> paths;
    for (int i = 0; i < int(kViewFilesKept) + 3; ++i) paths.push_back(*write_view_png(frame_b64(uint8_t(i)), root.string()));
    size_t left = 0;
    for (const auto& e : fs::directory_iterator(root / kViewFolder)) left += e.is_regular_file();
    EXPECT_EQ(left, kViewFilesKept);
    EXPECT_FALSE(fs::exists(paths.front()));
    EXPECT_TRUE(fs::exists(paths.back()));
}

}  // namespace
}  // namespace hv::longshot
