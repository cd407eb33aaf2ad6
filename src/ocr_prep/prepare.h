// OCR image preparation: turns a captured frame into a grey picture that suits text
// recognition (enlarged when the text is likely small, coloured backgrounds
// flattened to white with dark text, contrast stretched, optionally black and white).
//
// Pure functions on plain buffers; any thread. The channels that read the result
// live in src/ocr; the capture in src/win_cap.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "win_cap/frame.h"

namespace hv {

struct OcrPrepOptions {
    float max_scale = 3.0f;     // largest enlargement factor
    float min_text_px = 28.0f;  // wanted text size in px; 0 or less: no enlargement
    bool binarize = false;      // reduce to black and white (Otsu)
    // Turns every local background white and its text dark before the
    // picture-wide stretch: dark text is divided by the background it stands on
    // (ocr_prep::background_estimate), and light text on a dark background (a dark
    // theme) is turned into dark text on white. Without it, a capture mostly made
    // of light grey and green lets the 5th percentile land on the bubble colour,
    // and the stretch (or Otsu) turns the bubble and its text into one black
    // area; a dark theme reaches the recogniser as light text on black.
    bool flatten_background = true;
};

// Returns a new frame; every input, the empty one included, yields a frame. The
// output is grey (B = G = R, alpha 255) unless the input is empty, in which case it
// is a copy of the input.
Frame prepare_for_ocr(const Frame& frame, const OcrPrepOptions& options);

namespace ocr_prep {

// The enlargement factor, or 1.0 when the picture stays at its size. The width
// stands for the text size (a chat window's text is about 1/23 of its width).
float enlargement_scale(uint32_t width, const OcrPrepOptions& options);

// The median height of the runs of rows that are not one flat grey (spanning 24
// levels or more), runs lower than 4 rows left out; 0 when there are none. Text
// lines measured at 10 rows or more are not enlarged: the recogniser reads each
// band of small lines at twice its size anyway, and a picture enlarged on top of
// that (a narrow region, such as a side rail, taken for a small one) thickens its
// strokes until characters run together.
uint32_t measured_line_rows(const uint8_t* grey, uint32_t w, uint32_t h);

// Bilinear resample of a BGRA picture (pixel centres at half-integers); alpha of
// the output is 255. Output rows are w2 * 4 bytes.
std::vector<uint8_t> resample_bilinear(const uint8_t* bgra, size_t stride, uint32_t w, uint32_t h, uint32_t w2,
                                       uint32_t h2);

// The brightest / darkest value within `radius` pixels (a square window), per pixel.
std::vector<uint8_t> local_max(const uint8_t* grey, uint32_t w, uint32_t h, uint32_t radius);
std::vector<uint8_t> local_min(const uint8_t* grey, uint32_t w, uint32_t h, uint32_t radius);

// The local background: a grey closing (maximum, then minimum, over the same
// window). Dark marks narrower than the window (text strokes) vanish, while the
// edges of larger areas (bubbles, avatars) stay where they are, so dividing by it
// leaves no halo along a bubble's border.
std::vector<uint8_t> background_estimate(const uint8_t* grey, uint32_t w, uint32_t h, uint32_t radius);

// Background flattening in place (see OcrPrepOptions::flatten_background).
void flatten_background(uint8_t* grey, uint32_t w, uint32_t h, uint32_t radius);

// Percentile stretch between the 5th and the 95th percentile, in place; false when
// the spread is 8 or less and nothing changed.
bool stretch_contrast(uint8_t* grey, size_t n);

// Otsu's threshold of the plane (128 for a single-valued plane).
uint8_t otsu_threshold(const uint8_t* grey, size_t n);

}  // namespace ocr_prep
}  // namespace hv
