// One zlib stream made of pieces compressed apart, so that a large image can be
// compressed on several threads with libdeflate (which has no flush of its own).
//
// Each piece is a complete raw deflate stream. All pieces but the last are turned
// into "non-final" ones, the way a sync flush ends them: the final flag of their
// last block is cleared and an empty stored block brings them to a byte boundary.
// Finding that last block takes a walk over the piece's blocks (symbols are decoded,
// nothing is written). The joined stream decodes with any inflater.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace hv::zlib_stream {

// Bit offsets in a raw deflate stream (bit 0 = lowest bit of byte 0).
struct FinalBlock {
    size_t header_bit = 0;  // the final block's BFINAL bit
    size_t end_bit = 0;     // first bit after its end-of-block code
};

// Walks the blocks of `raw` up to the first one marked final; nullopt when the
// data is not a well-formed deflate stream or ends before that block does.
std::optional<FinalBlock> find_final_block(const uint8_t* raw, size_t n);

// Rewrites a complete raw stream so that decoding goes on after it; false (the
// stream untouched) when it cannot be walked.
bool make_nonfinal(std::vector<uint8_t>& raw);

// Adler-32 of A followed by B, from the Adler-32 of each and B's length.
uint32_t adler32_combine(uint32_t adler_a, uint32_t adler_b, uint64_t len_b);

struct Piece {
    std::vector<uint8_t> raw;  // raw deflate
    uint32_t adler = 1;        // Adler-32 of this piece's input
    uint64_t len = 0;          // bytes of input
};

// The zlib stream of the pieces' inputs in order: header, the pieces (all but the
// last already non-final), Adler-32 of the whole input.
std::vector<uint8_t> join(const std::vector<Piece>& pieces);

}  // namespace hv::zlib_stream
