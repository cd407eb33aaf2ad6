// SHA-256 of bytes and of files, for checking that a downloaded file is still the
// one that was downloaded.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/result.h"

namespace hv {

using Sha256Digest = std::array<uint8_t, 32>;

class Sha256 {
public:
    Sha256();
    void update(const void* data, size_t len);
    Sha256Digest finish();  // the object must not be updated afterwards

private:
    void block(const uint8_t* p);
    std::array<uint32_t, 8> m_h;
    std::array<uint8_t, 64> m_buf{};
    size_t m_buf_len = 0;
    uint64_t m_total = 0;
};

Sha256Digest sha256(std::string_view bytes);
std::string to_hex(const Sha256Digest& d);

// Streams the file; the error carries the operating system's text.
Result<Sha256Digest> sha256_file(const std::string& path);

}  // namespace hv
