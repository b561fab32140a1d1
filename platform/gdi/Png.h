#pragma once
// Screen captures as PNG files: tests compare them with golden images.
#include <optional>
#include <string>

#include "platform/gdi/Surface.h"

namespace gdi {

// Writes an opaque 8-bit RGB PNG. False when the file cannot be written.
bool WritePng(const Surface& surface, const std::string& path);
// Reads any PNG (alpha is dropped); nullopt when missing or invalid.
std::optional<Surface> ReadPng(const std::string& path);

struct GoldenResult {
    bool matched = false;
    int differing = 0;  // pixels with a channel beyond the tolerance
    std::string message;
};

// Compares `actual` with the golden PNG at `goldenPath`, channel by channel within `tolerance`.
// On a mismatch the capture is written beside the golden as "<name>_err.png". With
// VORLIX_UPDATE_GOLDENS=1 in the environment the golden is (re)written and the result matches.
GoldenResult CompareWithGolden(const Surface& actual, const std::string& goldenPath, int tolerance);

}  // namespace gdi
