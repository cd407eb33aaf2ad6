#include "ocr/png_rgb.h"

#include <array>

namespace hv {
namespace {

const std::array<uint32_t, 256>& crc_table() {
    static const std::array<uint32_t, 256> table = [] {
        std::array<uint32_t, 256> t{};
        for (uint32_t n = 0; n < 256; ++n) {
            uint32_t c = n;
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    return table;
}

uint32_t crc_update(uint32_t crc, const uint8_t* p, size_t n) {
    const auto& t = crc_table();
    for (size_t i = 0; i < n; ++i) crc = t[(crc ^ p[i]) & 0xFF] ^ (crc >> 8);
    return crc;
}

void put_be32(std::vector<uint8_t>& out, uint32_t v) {
    out.push_back(uint8_t(v >> 24));
    out.push_back(uint8_t(v >> 16));
    out.push_back(uint8_t(v >> 8));
    out.push_back(uint8_t(v));
}

}  // namespace

void write_png_chunk(std::vector<uint8_t>& out, std::string_view type, std::span<const uint8_t> data) {
    put_be32(out, uint32_t(data.size()));
    size_t type_at = out.size();
    out.insert(out.end(), type.begin(), type.end());
    out.insert(out.end(), data.begin(), data.end());
    uint32_t crc = crc_update(0xFFFFFFFFu, out.data() + type_at, out.size() - type_at) ^ 0xFFFFFFFFu;
    put_be32(out, crc);
}

Result<std::vector<uint8_t>> encode_png_rgb(const Frame& f) {
    const uint64_t need = uint64_t(f.width) * f.height * 4;
    if (f.bgra.size() < need) return Error{"PNG 编码失败：像素数据不足"};
    const uint64_t raw_len = uint64_t(f.height) * (3ull * f.width + 1);
    // Refuse sizes whose file would not fit a chunk's 32-bit length.
    const uint64_t blocks = raw_len == 0 ? 1 : (raw_len + 65534) / 65535;
    if (raw_len + blocks * 5 + 6 > 0x7FFFFFFFull) return Error{"PNG 编码失败：图像过大"};

    // zlib stream: header, stored blocks, Adler-32.
    std::vector<uint8_t> z;
    z.reserve(size_t(raw_len + blocks * 5 + 6));
    z.push_back(0x78);
    z.push_back(0x01);
    uint32_t a = 1, b = 0;
    uint64_t left = raw_len;     // raw bytes not yet emitted
    uint32_t block_left = 0;     // data bytes still to fill in the current block
    auto open_block = [&] {
        uint32_t len = uint32_t(std::min<uint64_t>(left, 65535));
        bool last = left == len;
        z.push_back(last ? 0x01 : 0x00);
        z.push_back(uint8_t(len));
        z.push_back(uint8_t(len >> 8));
        z.push_back(uint8_t(~len));
        z.push_back(uint8_t((~len) >> 8));
        block_left = len;
    };
    auto put = [&](uint8_t v) {
        if (block_left == 0) open_block();
        z.push_back(v);
        --block_left;
        --left;
        a += v;
        if (a >= 65521) a -= 65521;
        b += a;
        if (b >= 65521) b -= 65521;
    };
    if (raw_len == 0) open_block();
    for (uint32_t y = 0; y < f.height; ++y) {
        put(0);
        const uint8_t* p = f.row(y);
        for (uint32_t x = 0; x < f.width; ++x, p += 4) {
            put(p[2]);
            put(p[1]);
            put(p[0]);
        }
    }
    uint32_t adler = (b << 16) | a;
    z.push_back(uint8_t(adler >> 24));
    z.push_back(uint8_t(adler >> 16));
    z.push_back(uint8_t(adler >> 8));
    z.push_back(uint8_t(adler));

    std::vector<uint8_t> out;
    out.reserve(z.size() + 64);
    static const uint8_t sig[8] = {0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A};
    out.insert(out.end(), sig, sig + 8);
    std::vector<uint8_t> ihdr;
    put_be32(ihdr, f.width);
    put_be32(ihdr, f.height);
    for (uint8_t v : {8, 2, 0, 0, 0}) ihdr.push_back(v);  // depth 8, truecolour, deflate, no filter, no interlace
    write_png_chunk(out, "IHDR", ihdr);
    write_png_chunk(out, "IDAT", z);
    write_png_chunk(out, "IEND", {});
    return out;
}

}  // namespace hv
