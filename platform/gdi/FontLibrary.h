#pragma once
// FreeType and fontconfig, started on the first text call so that start-up pays nothing for
// screens that draw no text before their first frame.
#include <optional>
#include <string>

#include <ft2build.h>
#include FT_FREETYPE_H

namespace gdi {

struct FaceFile {
    std::string path;
    int index = 0;
    bool bold = false;    // the file itself is bold (no synthetic emboldening needed)
    bool italic = false;  // the file itself is italic or oblique
};

// The face file for a LOGFONT face name, weight and slant. The handheld's face names map to the
// metric-compatible Liberation faces or to DejaVu Sans; other names go to fontconfig as given.
// Each combination is matched once per process.
std::optional<FaceFile> MatchFace(const wchar_t* faceName, bool bold, bool italic);

// The process's FreeType library; nullptr when FreeType cannot start.
FT_Library FreeTypeLibrary();

// A face of that file that matching opened already, for the caller to own; nullptr when there is
// none. Saves opening the file again for its first size.
FT_Face TakeOpenedFace(const std::string& path, int index);

// The family fontconfig is asked for (exposed for tests of the mapping).
std::string FamilyFor(const wchar_t* faceName);

}  // namespace gdi
