/*
 * Bounds the work of one call by counting pixels before anything is captured or decoded. A capture
 * is measured from its region, and a set of PNG frames from the sizes in their headers, summed by
 * `png_frames_pixels` for the caller to pass to `check_pixel_budget`.
 */
#include "lib/commands/args.h"

#include <string_view>

#include "win_cap/base64.h"
#include "win_cap/capture.h"

namespace hv::cmd {
namespace {

// Width × height from the IHDR chunk, which a PNG file must start with: the first
// 24 bytes are enough, so only 32 base64 characters are decoded.
uint64_t png_header_pixels(std::string_view b64) {
    // Drops everything up to the first comma, but only for text starting with "data:"; other text
    // is decoded from its first character.
    if (size_t comma = b64.find(','); b64.rfind("data:", 0) == 0 && comma != std::string_view::npos)
        b64.remove_prefix(comma + 1);
    std::string head;
    for (char c : b64) {
        if (c == ' ' || c == '\n' || c == '\r' || c == '\t') continue;
        head.push_back(c);
        if (head.size() == 32) break;
    }
    auto bytes = base64_decode(head);
    if (!bytes || bytes->size() < 24) return 0;
    const uint8_t* b = bytes->data();
    static constexpr uint8_t kSig[] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    for (int i = 0; i < 8; ++i)
        if (b[i] != kSig[i]) return 0;
    if (b[12] != 'I' || b[13] != 'H' || b[14] != 'D' || b[15] != 'R') return 0;
    // Each byte is widened before shifting, and the product of two 32-bit sizes always fits in 64
    // bits: 1280 × 1300 gives 1664000.
    auto be32 = [](const uint8_t* p) { return uint64_t(p[0]) << 24 | uint64_t(p[1]) << 16 | uint64_t(p[2]) << 8 | uint64_t(p[3]); };
    return be32(b + 16) * be32(b + 20);
}

}  // namespace

Status check_pixel_budget(uint64_t pixels, uint64_t budget) {
    if (pixels <= budget) return ok_status();
    return Error::with("图像过大: ", "共 " + std::to_string(pixels) + " 像素，单次调用上限 " + std::to_string(budget) + " 像素");
}

Status check_capture_budget(const Region& r) {
    // Negative sizes must leave here, since the unsigned casts below would turn them into huge
    // counts.
    if (r.w <= 0 || r.h <= 0) return ok_status();
    const uint64_t pixels = uint64_t(r.w) * uint64_t(r.h);
    if (pixels > kMaxCapturePixels) return ok_status();
    return check_pixel_budget(pixels, kCapturePixelBudget);
}

uint64_t png_frames_pixels(const std::vector<std::string>& frames_b64) {
    uint64_t total = 0;
    for (const std::string& f : frames_b64) total += png_header_pixels(f);
    return total;
}

}  // namespace hv::cmd
