// The argument contract of every page command: one struct per argument shape,
// read in the order the keys are listed. `declare_contract` enters all command
// names into a table; features then bind their bodies (see register_all).
//
// Defaults and ranges are the bodies' business: optional keys stay optional here.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "lib/command_table.h"

namespace hv::cmd {

// x, y, w, h in physical screen pixels.
struct RegionArgs {
    // The initializers in `read` fill the fields by position, so the two orders must be changed
    // together; swapping `w` and `h` in one place alone would still compile.
    int32_t x, y, w, h;
    // Braces evaluate their elements from left to right, which fixes the order of the reads: with
    // both `x` and `h` bad, the error is about `x`. Parentheses would leave that order
    // unspecified.
    static RegionArgs read(ArgReader& r) { return {r.integer("x"), r.integer("y"), r.integer("w"), r.integer("h")}; }
};

struct ScrollArgs {
    int32_t x, y, w, h;
    // Because it is read with `integer`, a call without `px` is refused even though the value goes
    // nowhere.
    int32_t px;  // required, not used
    // The page's key is `waitMs`. Absent and null both give nullopt, while -1 is refused as not
    // fitting u64.
    std::optional<uint64_t> wait_ms;
    static ScrollArgs read(ArgReader& r) {
        return {r.integer("x"), r.integer("y"), r.integer("w"), r.integer("h"), r.integer("px"), r.opt_unsigned64("waitMs")};
    }
};

struct PickOcrArgs {
    int32_t x, y, w, h;
    std::string ocr_endpoint;
    std::optional<std::string> prefer;
    // `ocrEndpoint` must be present and a string, though an empty string passes; `prefer` may be
    // left out, and its text is not checked against a list here.
    static PickOcrArgs read(ArgReader& r) {
        return {r.integer("x"), r.integer("y"), r.integer("w"), r.integer("h"), r.text("ocrEndpoint"), r.opt_text("prefer")};
    }
};

struct SettingGetArgs {
    std::string section;
    static SettingGetArgs read(ArgReader& r) { return {r.text("section")}; }
};

struct SettingSetArgs {
    std::string section;
    // Read with `any`, so an explicit null is a legal value to pass on, whereas leaving the key
    // out is an error.
    json value;
    static SettingSetArgs read(ArgReader& r) { return {r.text("section"), r.any("value")}; }
};

struct LongShotArgs {
    int32_t x, y, w, h;
    std::optional<uint64_t> settle_ms;
    // Signed, unlike the other optional fields here, so a negative step count decodes and reaches
    // the body.
    std::optional<int32_t> wheel_steps;
    std::optional<uint64_t> max_frames;
    std::optional<uint64_t> max_height;
    static LongShotArgs read(ArgReader& r) {
        return {r.integer("x"), r.integer("y"), r.integer("w"), r.integer("h"), r.opt_unsigned64("settleMs"),
                r.opt_integer("wheelSteps"), r.opt_unsigned64("maxFrames"), r.opt_unsigned64("maxHeight")};
    }
};

struct RootArgs {
    std::string root;
    static RootArgs read(ArgReader& r) { return {r.text("root")}; }
};

struct CreateDirArgs {
    std::string root, name;
    static CreateDirArgs read(ArgReader& r) { return {r.text("root"), r.text("name")}; }
};

struct WinRestoreArgs {
    int32_t x, y;
    // Unsigned, so a width of -1 is refused while decoding, whereas a negative `x` or `y` passes.
    // Zero is accepted for all four.
    uint32_t w, h;
    static WinRestoreArgs read(ArgReader& r) { return {r.integer("x"), r.integer("y"), r.unsigned32("w"), r.unsigned32("h")}; }
};

struct CredentialSetArgs {
    std::string key, value;
    static CredentialSetArgs read(ArgReader& r) { return {r.text("key"), r.text("value")}; }
};

struct CredentialKeyArgs {
    std::string key;
    static CredentialKeyArgs read(ArgReader& r) { return {r.text("key")}; }
};

struct AgentFileSaveArgs {
    std::string url, path;
    static AgentFileSaveArgs read(ArgReader& r) { return {r.text("url"), r.text("path")}; }
};

struct AgentFilePrepareArgs {
    std::string url, name;
    static AgentFilePrepareArgs read(ArgReader& r) { return {r.text("url"), r.text("name")}; }
};

struct UpgradeDownloadArgs {
    std::string url, filename;
    static UpgradeDownloadArgs read(ArgReader& r) { return {r.text("url"), r.text("filename")}; }
};

struct PathArgs {
    std::string path;
    static PathArgs read(ArgReader& r) { return {r.text("path")}; }
};

struct FramesArgs {
    // Must be an array of strings, and an empty array passes. The texts are copied as they are,
    // without checking that they hold images.
    std::vector<std::string> frames;
    static FramesArgs read(ArgReader& r) { return {r.text_list("frames")}; }
};

struct StitchFramesArgs {
    std::vector<std::string> frames;
    std::optional<uint64_t> max_height;
    // Signed and optional: the body can tell a missing `scrollPx` from a given 0, and has to
    // handle negative values itself.
    std::optional<int32_t> scroll_px;
    static StitchFramesArgs read(ArgReader& r) {
        return {r.text_list("frames"), r.opt_unsigned64("maxHeight"), r.opt_integer("scrollPx")};
    }
};

struct CaptureRegionArgs {
    int32_t x, y, w, h;
    std::string ocr_endpoint;
    std::optional<uint32_t> ocr_width;
    std::optional<std::string> prefer;
    std::optional<bool> enhance;
    std::optional<bool> binarize;
    std::optional<float> min_text_px;
    // Ten positional reads fill ten fields, and neighbours of the same type, such as `enhance` and
    // `binarize`, could be swapped without a compile error.
    static CaptureRegionArgs read(ArgReader& r) {
        return {r.integer("x"),          r.integer("y"),          r.integer("w"),
                r.integer("h"),          r.text("ocrEndpoint"),   r.opt_unsigned32("ocrWidth"),
                r.opt_text("prefer"),    r.opt_boolean("enhance"), r.opt_boolean("binarize"),
                r.opt_real("minTextPx")};
    }
};

struct PlaceSideArgs {
    uint32_t w, h;
    // Any string decodes here, because `opt_text` is used rather than `opt_choice`; an unknown
    // side is left for the body to handle.
    std::optional<std::string> side;
    std::optional<bool> force;
    static PlaceSideArgs read(ArgReader& r) {
        return {r.unsigned32("w"), r.unsigned32("h"), r.opt_text("side"), r.opt_boolean("force")};
    }
};

struct PlaceBesideArgs {
    // The reference rectangle is signed throughout, so even a negative `rw` decodes; only `w` and
    // `h` are held to unsigned values.
    int32_t rx, ry, rw, rh;  // rh required, not used
    uint32_t w, h;
    static PlaceBesideArgs read(ArgReader& r) {
        return {r.integer("rx"), r.integer("ry"), r.integer("rw"), r.integer("rh"), r.unsigned32("w"), r.unsigned32("h")};
    }
};

// Enters every command with its argument decoding (no bodies).
void declare_contract(CommandTable& t);

}  // namespace hv::cmd
