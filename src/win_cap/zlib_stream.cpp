#include "win_cap/zlib_stream.h"

#include <libdeflate.h>

#include <algorithm>
#include <array>
#include <cstring>

namespace hv::zlib_stream {
namespace {

// Bits of a raw deflate stream, lowest bit of each byte first. Reads past the end
// see zero bits; `over()` tells that the walk went beyond the data. The next bits
// wait in a 64-bit buffer, refilled eight bytes at a time, so a symbol costs one
// table look-up and a shift.
class BitReader {
public:
    BitReader(const uint8_t* p, size_t n) : m_p(p), m_n(n) { reload(); }

    // The next k bits (k <= 32) without taking them.
    uint32_t peek(unsigned k) {
        if (m_have < 32) refill();
        return uint32_t(m_buf) & uint32_t((uint64_t(1) << k) - 1);
    }
    void skip(size_t k) {
        if (k <= m_have) {
            m_buf = k == 64 ? 0 : m_buf >> k;
            m_have -= unsigned(k);
            m_pos += k;
            return;
        }
        m_pos += k;
        reload();
    }
    uint32_t get(unsigned k) {
        uint32_t v = peek(k);
        skip(k);
        return v;
    }
    void align() { skip((8 - (m_pos & 7)) & 7); }
    bool over() const { return m_pos > m_n * 8; }
    size_t pos() const { return m_pos; }

private:
    // Eight bytes from `byte` on, zeros past the end.
    uint64_t load(size_t byte) const {
        uint64_t v = 0;
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
        if (byte + 8 <= m_n) {
            std::memcpy(&v, m_p + byte, 8);
            return v;
        }
#endif
        for (size_t i = 0; i < 8 && byte < m_n && byte + i < m_n; ++i) v |= uint64_t(m_p[byte + i]) << (8 * i);
        return v;
    }
    // The buffer from m_pos on; m_pos + m_have stays on a byte boundary.
    void reload() {
        const unsigned off = unsigned(m_pos & 7);
        m_buf = load(m_pos >> 3) >> off;
        m_have = 64 - off;
    }
    // Whole bytes after the buffered bits, as many as fit.
    void refill() {
        const unsigned bytes = (64 - m_have) >> 3;
        if (!bytes) return;
        m_buf |= load((m_pos + m_have) >> 3) << m_have;
        m_have += bytes * 8;
    }

    const uint8_t* m_p;
    size_t m_n;
    size_t m_pos = 0;     // bits taken
    uint64_t m_buf = 0;   // the bits from m_pos on
    unsigned m_have = 0;  // valid bits in m_buf
};

// A canonical Huffman code as one lookup table indexed by the next `bits` bits;
// each entry is symbol << 4 | code length, 0 for bit patterns of no code.
struct Code {
    std::vector<uint32_t> table;
    unsigned bits = 0;

    bool build(const uint8_t* lens, unsigned count) {
        unsigned per_len[16] = {};
        bits = 0;
        for (unsigned s = 0; s < count; ++s) {
            ++per_len[lens[s]];
            bits = std::max<unsigned>(bits, lens[s]);
        }
        if (bits == 0) {
            table.assign(1, 0);
            return true;  // no code at all: any use of it fails
        }
        int left = 1;
        for (unsigned l = 1; l <= 15; ++l) {
            left = (left << 1) - int(per_len[l]);
            if (left < 0) return false;  // over-subscribed
        }
        // A complete code fills every entry below; only an incomplete one leaves
        // patterns of no code, which must read as 0.
        if (left > 0)
            table.assign(size_t(1) << bits, 0);
        else
            table.resize(size_t(1) << bits);
        per_len[0] = 0;  // symbols without a code take no code space
        unsigned next[16] = {};
        for (unsigned l = 1, code = 0; l <= 15; ++l) {
            code = (code + per_len[l - 1]) << 1;
            next[l] = code;
        }
        for (unsigned s = 0; s < count; ++s) {
            const unsigned l = lens[s];
            if (!l) continue;
            unsigned c = next[l]++, rev = 0;
            for (unsigned i = 0; i < l; ++i) rev |= ((c >> i) & 1u) << (l - 1 - i);
            for (size_t j = rev; j < table.size(); j += size_t(1) << l) table[j] = (s << 4) | l;
        }
        return true;
    }

    // The next symbol, or -1 for a bit pattern of no code.
    int decode(BitReader& br) const {
        if (bits == 0) return -1;
        uint32_t e = table[br.peek(bits)];
        if (!(e & 15)) return -1;
        br.skip(e & 15);
        return int(e >> 4);
    }
};

constexpr uint8_t kLenExtra[29] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
constexpr uint8_t kDistExtra[30] = {0, 0, 0, 0, 1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6,
                                    7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13};
constexpr uint8_t kClenOrder[19] = {16, 17, 18, 0, 8, 7, 9, 6, 10, 5, 11, 4, 12, 3, 13, 2, 14, 1, 15};

bool fixed_codes(Code& lit, Code& dist) {
    uint8_t l[288];
    std::fill(l, l + 144, 8);
    std::fill(l + 144, l + 256, 9);
    std::fill(l + 256, l + 280, 7);
    std::fill(l + 280, l + 288, 8);
    uint8_t d[30];
    std::fill(d, d + 30, 5);
    return lit.build(l, 288) && dist.build(d, 30);
}

bool dynamic_codes(BitReader& br, Code& lit, Code& dist) {
    const unsigned hlit = br.get(5) + 257, hdist = br.get(5) + 1, hclen = br.get(4) + 4;
    if (hlit > 286 || hdist > 30) return false;
    uint8_t clen[19] = {};
    for (unsigned i = 0; i < hclen; ++i) clen[kClenOrder[i]] = uint8_t(br.get(3));
    Code cl;
    if (!cl.build(clen, 19)) return false;
    uint8_t lens[286 + 30] = {};
    for (unsigned i = 0; i < hlit + hdist;) {
        int s = cl.decode(br);
        if (s < 0 || br.over()) return false;
        unsigned repeat = 0;
        uint8_t value = 0;
        if (s < 16) {
            lens[i++] = uint8_t(s);
            continue;
        }
        if (s == 16) {
            if (i == 0) return false;
            value = lens[i - 1];
            repeat = 3 + br.get(2);
        } else if (s == 17) {
            repeat = 3 + br.get(3);
        } else {
            repeat = 11 + br.get(7);
        }
        if (i + repeat > hlit + hdist) return false;
        std::fill(lens + i, lens + i + repeat, value);
        i += repeat;
    }
    if (lens[256] == 0) return false;  // no end-of-block code
    return lit.build(lens, hlit) && dist.build(lens + hlit, hdist);
}

}  // namespace

std::optional<FinalBlock> find_final_block(const uint8_t* raw, size_t n) {
    BitReader br(raw, n);
    Code fixed_lit, fixed_dist, lit, dist;
    bool have_fixed = false;
    for (;;) {
        const size_t header = br.pos();
        const bool final = br.get(1);
        const unsigned type = br.get(2);
        if (type == 0) {
            br.align();
            const uint32_t len = br.get(16), nlen = br.get(16);
            if ((len ^ 0xFFFFu) != nlen) return std::nullopt;
            br.skip(size_t(len) * 8);
        } else if (type == 1 || type == 2) {
            const Code* l = &lit;
            const Code* d = &dist;
            if (type == 1) {
                if (!have_fixed && !(have_fixed = fixed_codes(fixed_lit, fixed_dist))) return std::nullopt;
                l = &fixed_lit, d = &fixed_dist;
            } else if (!dynamic_codes(br, lit, dist)) {
                return std::nullopt;
            }
            for (;;) {
                const int s = l->decode(br);
                if (s < 0 || br.over()) return std::nullopt;
                if (s < 256) continue;
                if (s == 256) break;
                if (s > 285) return std::nullopt;
                br.skip(kLenExtra[s - 257]);
                const int ds = d->decode(br);
                if (ds < 0 || ds > 29) return std::nullopt;
                br.skip(kDistExtra[ds]);
            }
        } else {
            return std::nullopt;
        }
        if (br.over()) return std::nullopt;
        if (final) return FinalBlock{header, br.pos()};
    }
}

bool make_nonfinal(std::vector<uint8_t>& raw) {
    auto fb = find_final_block(raw.data(), raw.size());
    if (!fb) return false;
    raw[fb->header_bit >> 3] &= uint8_t(~(1u << (fb->header_bit & 7)));
    // Cut after the end-of-block code (clearing the bits after it in its byte),
    // then an empty stored block: three zero header bits, padding, LEN 0, NLEN ~0.
    const size_t end = fb->end_bit;
    raw.resize((end + 3 + 7) / 8, 0);
    if (end & 7) raw[end >> 3] &= uint8_t((1u << (end & 7)) - 1);
    for (size_t i = (end + 7) / 8; i < raw.size(); ++i) raw[i] = 0;
    const uint8_t stored[4] = {0x00, 0x00, 0xFF, 0xFF};
    raw.insert(raw.end(), stored, stored + 4);
    return true;
}

uint32_t adler32_combine(uint32_t a, uint32_t b, uint64_t len_b) {
    constexpr uint32_t kBase = 65521;
    const uint32_t rem = uint32_t(len_b % kBase);
    uint32_t sum1 = a & 0xFFFF;
    uint32_t sum2 = uint32_t((uint64_t(rem) * sum1) % kBase);
    sum1 += (b & 0xFFFF) + kBase - 1;
    sum2 += ((a >> 16) & 0xFFFF) + ((b >> 16) & 0xFFFF) + kBase - rem;
    if (sum1 >= kBase) sum1 -= kBase;
    if (sum1 >= kBase) sum1 -= kBase;
    if (sum2 >= 2 * kBase) sum2 -= 2 * kBase;
    if (sum2 >= kBase) sum2 -= kBase;
    return sum1 | (sum2 << 16);
}

std::vector<uint8_t> join(const std::vector<Piece>& pieces) {
    size_t total = 2 + 4;
    for (const auto& p : pieces) total += p.raw.size();
    std::vector<uint8_t> out;
    out.reserve(total);
    out.push_back(0x78);  // deflate, 32 KiB window
    out.push_back(0x01);  // fastest level; header check (0x7801 % 31 == 0)
    uint32_t adler = 1;
    for (const auto& p : pieces) {
        out.insert(out.end(), p.raw.begin(), p.raw.end());
        adler = adler32_combine(adler, p.adler, p.len);
    }
    for (int s = 24; s >= 0; s -= 8) out.push_back(uint8_t(adler >> s));
    return out;
}

}  // namespace hv::zlib_stream
