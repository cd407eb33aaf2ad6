/*
 * Produces one JSON answer from whichever stitcher succeeds; the scroll hint is used only on the
 * built-in path, so it has no effect on an external result.
 */
#include "longshot/stitch_command.h"

#include "longshot/batch_stitch.h"
#include "longshot/frame_decode.h"

namespace hv::longshot {

std::string capitalized(std::string word) {
    // Only ASCII a to z is shifted; an empty word or another first byte comes back unchanged.
    if (!word.empty() && word[0] >= 'a' && word[0] <= 'z') word[0] = char(word[0] - 'a' + 'A');
    return word;
}

Result<nlohmann::json> stitch_frames_command(const std::vector<std::string>& frames, std::optional<uint64_t> max_height,
                                             std::optional<int32_t> scroll_px, const ExternalStitcherConfig& cfg,
                                             const StitchLog& log) {
    if (frames.empty()) return Error{"没有可拼接的帧"};
    // The default replaces only an absent limit: an explicit 0 reaches both stitchers as 0.
    const uint64_t limit = max_height.value_or(kDefaultStitchMaxHeight);

    auto external = python_stitch_b64(frames, limit, cfg);
    if (external) {
        nlohmann::json j = to_json(*external);
        j["stitcher"] = kPythonTag;
        return j;
    }
    const std::string& why = external.error_text();
    log.line("wx_stitch_frames: Python 拼接不可用，回退 " + capitalized(kBuiltinTag) + " 内置拼接: " + why);

    // Decoding waits until here because the external stitcher takes the base64 texts themselves.
    auto decoded = decode_frames(frames);
    if (!decoded) return decoded.error();
    auto built = stitch_frames_builtin(*decoded, limit, scroll_px, log);
    if (!built) return built.error();
    nlohmann::json j = to_json(*built);
    j["stitcher"] = std::string(kBuiltinTag) + "(回退: " + why + ")";
    return j;
}

}  // namespace hv::longshot
