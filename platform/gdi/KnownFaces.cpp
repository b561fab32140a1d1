/*
 * Turns a family name, weight and slant into a font file by exact lookup in a fixed table, then
 * checks the result against the file itself. KnownFacePath does the table step and touches no
 * disk; FindKnownFace builds on it with a stat, an open through FreeType and a look at the face's
 * own name and style. A miss at one of these steps gives an empty result, so the caller can look
 * elsewhere.
 */
#include "platform/gdi/KnownFaces.h"

#include <sys/stat.h>

#include "platform/gdi/FaceStream.h"

namespace gdi {
namespace {

// fonts-liberation2 and fonts-dejavu-core (the dependencies), and DejaVu's slanted faces from
// fonts-dejavu-extra when it is installed.
struct KnownFace {
    const char* family;
    bool bold;
    bool italic;
    const char* file;  // below the TrueType folder
};
constexpr KnownFace kKnownFaces[] = {
    {"Liberation Serif", false, false, "liberation2/LiberationSerif-Regular.ttf"},
    {"Liberation Serif", true, false, "liberation2/LiberationSerif-Bold.ttf"},
    {"Liberation Serif", false, true, "liberation2/LiberationSerif-Italic.ttf"},
    {"Liberation Serif", true, true, "liberation2/LiberationSerif-BoldItalic.ttf"},
    {"Liberation Sans", false, false, "liberation2/LiberationSans-Regular.ttf"},
    {"Liberation Sans", true, false, "liberation2/LiberationSans-Bold.ttf"},
    {"Liberation Sans", false, true, "liberation2/LiberationSans-Italic.ttf"},
    {"Liberation Sans", true, true, "liberation2/LiberationSans-BoldItalic.ttf"},
    {"Liberation Mono", false, false, "liberation2/LiberationMono-Regular.ttf"},
    {"Liberation Mono", true, false, "liberation2/LiberationMono-Bold.ttf"},
    {"Liberation Mono", false, true, "liberation2/LiberationMono-Italic.ttf"},
    {"Liberation Mono", true, true, "liberation2/LiberationMono-BoldItalic.ttf"},
    {"DejaVu Sans", false, false, "dejavu/DejaVuSans.ttf"},
    {"DejaVu Sans", true, false, "dejavu/DejaVuSans-Bold.ttf"},
    {"DejaVu Sans", false, true, "dejavu/DejaVuSans-Oblique.ttf"},
    {"DejaVu Sans", true, true, "dejavu/DejaVuSans-BoldOblique.ttf"},
};

bool IsRegularFile(const std::string& path) {
    struct stat st {};
    // stat follows symbolic links, so a link to a regular file passes, while a folder or a missing
    // path does not.
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// FreeType may leave family_name null, so that is tested before the comparison. The masked flags
// are turned into bools first, since a raw flag bit need not compare equal to true.
bool HoldsFace(FT_Face face, const std::string& family, bool bold, bool italic) {
    return face->family_name && family == face->family_name &&
           ((face->style_flags & FT_STYLE_FLAG_BOLD) != 0) == bold &&
           ((face->style_flags & FT_STYLE_FLAG_ITALIC) != 0) == italic;
}

}  // namespace

std::optional<std::string> KnownFacePath(const std::string& family, bool bold, bool italic,
                                         const std::string& folder) {
    for (const KnownFace& known : kKnownFaces) {
        if (family == known.family && bold == known.bold && italic == known.italic)
            return folder + "/" + known.file;
    }
    return std::nullopt;
}

std::optional<FaceFile> FindKnownFace(FT_Library library, const std::string& family, bool bold,
                                      bool italic, const std::string& folder, FT_Face* opened) {
    const auto path = KnownFacePath(family, bold, italic, folder);
    // The order matters: path is dereferenced only once it is known to hold a value, and a missing
    // file costs a stat rather than a failed open.
    if (!library || !path || !IsRegularFile(*path)) return std::nullopt;
    FT_Face face = OpenFaceFile(library, *path, 0);
    if (!face) return std::nullopt;
    if (!HoldsFace(face, family, bold, italic)) {
        FT_Done_Face(face);
        return std::nullopt;
    }
    // One side closes the face: the caller if it passed `opened`, else this function. On the
    // failure returns above, `*opened` is left as it was.
    if (opened) {
        *opened = face;
    } else {
        FT_Done_Face(face);
    }
    return FaceFile{*path, 0, bold, italic};
}

}  // namespace gdi
