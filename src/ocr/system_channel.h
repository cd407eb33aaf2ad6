// The "system" OCR channel: libtesseract in the process with the chi_sim+eng models.
//
// Engines are loaded once, on first use, and kept for the life of the process; a
// pool hands each concurrent call (or band of a call) its own engine, as one
// tesseract engine must not be used by two threads at once. Language data comes
// from TESSDATA_PREFIX when set, else from the library's default folder (Debian's
// tesseract-ocr-chi-sim / -eng packages).
//
// A capture is cut into horizontal bands at blank rows and the bands are recognised
// in parallel, those of small text at twice their size; a line in which the English
// model read a word is read again by the Chinese model alone. Lines come back top to
// bottom (then left to right), with the blanks that the model puts between Chinese
// characters removed.
#pragma once

#include <utility>
#include <vector>

#include "core/result.h"
#include "ocr/outcome.h"
#include "win_cap/frame.h"

namespace hv {

Result<OcrOutcome> system_ocr(const Frame& frame);

// A horizontal band of a picture, rows [top, bottom). `line_rows` is the median
// height of its runs of rows with ink: about the height of its text lines.
struct TextBand {
    uint32_t top = 0, bottom = 0;
    uint32_t line_rows = 0;
    // Columns [first, second) of the band's cells, left to right: its ink split at
    // gaps as wide as its text lines are high (table columns, a store name and its
    // status chip, cards side by side). Empty or one: the band is read whole.
    std::vector<std::pair<uint32_t, uint32_t>> cells;
    // The median height of the runs of rows with ink within each cell: the height
    // of the cells' text lines (a table row with a wrapped cell is one run whole).
    uint32_t cell_line_rows = 0;
    // Whether each cell holds one run of rows with ink: a row of one-line cells
    // (a table row without a wrapped cell), read whole as one line.
    bool one_line_cells = false;
    // Whether every cell holds as many runs as the others (lines side by side, as
    // in a table without wrapped cells): the recogniser's own layout reads it.
    bool same_line_counts = false;
};

// Bands of rows that hold something other than one flat colour, split at runs of
// flat rows, each widened by a small margin and merged when they touch. Long
// vertical rules (borders, dividers) count as flat.
std::vector<TextBand> find_text_bands(const uint8_t* grey, uint32_t w, uint32_t h);

// How much a band is enlarged before recognition: small text (chat text of 12 to
// 16 px) loses line starts and digits at its own size, while the recogniser
// brings every line to its own height anyway, so enlarging costs little.
float band_scale(const TextBand& band);
// The same for the band's cells (by cell_line_rows).
float cell_scale(const TextBand& band);

}  // namespace hv
