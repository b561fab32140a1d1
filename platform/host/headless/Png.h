#pragma once
// PNG files for screen captures and golden images, with no library behind them: written as
// 8-bit RGB with uncompressed deflate blocks, read back from any 8-bit RGB or RGBA,
// non-interlaced PNG.
#include <optional>
#include <string>

#include "platform/gdi/Surface.h"

namespace host {

bool WritePng(const std::string& path, const gdi::Surface& image);
std::optional<gdi::Surface> ReadPng(const std::string& path);

// Compares `actual` with the golden PNG at `goldenPath`, each channel within `tolerance`. On a
// mismatch (or a missing golden) writes `<golden name>_err.png` beside the golden with the
// actual image and returns a description; an empty string means equal.
std::string CompareWithGolden(const gdi::Surface& actual, const std::string& goldenPath,
                              int tolerance = 0);

}  // namespace host
