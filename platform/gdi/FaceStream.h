#pragma once
// Face files opened through a stream that reads on demand. FreeType's own way maps the whole file,
// and every page it touches (with the neighbours the kernel maps around it) stays resident for
// the life of the process; reading only the tables and glyphs in use keeps that small. A few
// 4 KB blocks of the file are kept per face, since FreeType reads it in many small pieces.
#include <string>

#include <ft2build.h>
#include FT_FREETYPE_H

namespace gdi {

// nullptr when the file cannot be opened or holds no face `index`. FT_Done_Face closes the file.
FT_Face OpenFaceFile(FT_Library library, const std::string& path, int index);

}  // namespace gdi
