#pragma once
// Where Debian's font packages put the faces the handheld's names map to. Asking fontconfig costs
// more than a whole first frame when its configuration is not loaded yet, and these few files are
// almost always exactly where the packages put them; a file is taken only when FreeType finds in
// it the family and style it should hold, so a moved or replaced file falls back to fontconfig.
#include <optional>
#include <string>

#include "platform/gdi/FontLibrary.h"

namespace gdi {

// The folder that holds Debian's TrueType font packages.
inline constexpr const char* kDebianTrueTypeFolder = "/usr/share/fonts/truetype";

// The file below `folder` where the family's face of that weight and slant is kept, or nothing
// for a family or style no package we depend on installs.
std::optional<std::string> KnownFacePath(const std::string& family, bool bold, bool italic,
                                         const std::string& folder = kDebianTrueTypeFolder);

// The known file when it is a regular file whose face is that family, weight and slant. The face
// opened to see that goes to `opened` when given (the caller then owns it), else it is closed.
std::optional<FaceFile> FindKnownFace(FT_Library library, const std::string& family, bool bold,
                                      bool italic,
                                      const std::string& folder = kDebianTrueTypeFolder,
                                      FT_Face* opened = nullptr);

}  // namespace gdi
