#include "platform/gdi/FontLibrary.h"

#include <fontconfig/fontconfig.h>

#include <cwctype>
#include <map>
#include <mutex>
#include <tuple>

namespace gdi {

namespace {

struct FamilyAlias {
    const wchar_t* face;  // lower case
    const char* family;
};
constexpr FamilyAlias kAliases[] = {
    {L"times new roman", "Liberation Serif"},
    {L"arial", "Liberation Sans"},
    {L"courier new", "Liberation Mono"},
    {L"tahoma", "DejaVu Sans"},
    {L"system", "DejaVu Sans"},
    {L"", "DejaVu Sans"},
};

std::wstring Lower(const wchar_t* s) {
    std::wstring out;
    for (; s && *s; ++s) out.push_back(static_cast<wchar_t>(std::towlower(static_cast<wint_t>(*s))));
    return out;
}

std::string Utf8(const std::wstring& s) {
    std::string out;
    for (wchar_t wc : s) {
        const auto c = static_cast<uint32_t>(wc);
        if (c < 0x80) {
            out.push_back(static_cast<char>(c));
        } else if (c < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (c >> 6)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else if (c < 0x10000) {
            out.push_back(static_cast<char>(0xE0 | (c >> 12)));
            out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xF0 | (c >> 18)));
            out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        }
    }
    return out;
}

struct Libraries {
    std::mutex lock;
    bool started = false;
    FT_Library freetype = nullptr;
    FcConfig* config = nullptr;
    std::map<std::tuple<std::string, bool, bool>, std::optional<FaceFile>> matches;

    // Called with the lock held.
    void Start() {
        if (started) return;
        started = true;
        if (FT_Init_FreeType(&freetype) != 0) freetype = nullptr;
        // Loads fontconfig's configuration and its prebuilt caches; no folder is scanned when
        // the caches are current.
        config = FcInitLoadConfigAndFonts();
    }
};

// Kept for the process: faces loaded from these files stay in use until exit.
Libraries& Libs() {
    static Libraries* libs = new Libraries;
    return *libs;
}

std::optional<FaceFile> Match(FcConfig* config, const std::string& family, bool bold, bool italic) {
    if (!config) return std::nullopt;
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern, FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
    FcConfigSubstitute(config, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(config, pattern, &result);
    FcPatternDestroy(pattern);
    if (!match) return std::nullopt;
    std::optional<FaceFile> found;
    FcChar8* file = nullptr;
    if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch && file) {
        FaceFile face;
        face.path = reinterpret_cast<const char*>(file);
        int index = 0;
        if (FcPatternGetInteger(match, FC_INDEX, 0, &index) == FcResultMatch) face.index = index;
        int weight = FC_WEIGHT_REGULAR;
        if (FcPatternGetInteger(match, FC_WEIGHT, 0, &weight) == FcResultMatch) {
            face.bold = weight >= FC_WEIGHT_DEMIBOLD;
        }
        int slant = FC_SLANT_ROMAN;
        if (FcPatternGetInteger(match, FC_SLANT, 0, &slant) == FcResultMatch) {
            face.italic = slant != FC_SLANT_ROMAN;
        }
        found = face;
    }
    FcPatternDestroy(match);
    return found;
}

}  // namespace

std::string FamilyFor(const wchar_t* faceName) {
    const std::wstring lower = Lower(faceName);
    for (const FamilyAlias& alias : kAliases) {
        if (lower == alias.face) return alias.family;
    }
    return Utf8(faceName ? std::wstring(faceName) : std::wstring());
}

std::optional<FaceFile> MatchFace(const wchar_t* faceName, bool bold, bool italic) {
    Libraries& libs = Libs();
    const std::string family = FamilyFor(faceName);
    std::lock_guard<std::mutex> hold(libs.lock);
    libs.Start();
    auto key = std::make_tuple(family, bold, italic);
    auto it = libs.matches.find(key);
    if (it == libs.matches.end()) {
        it = libs.matches.emplace(key, Match(libs.config, family, bold, italic)).first;
    }
    return it->second;
}

FT_Library FreeTypeLibrary() {
    Libraries& libs = Libs();
    std::lock_guard<std::mutex> hold(libs.lock);
    libs.Start();
    return libs.freetype;
}

}  // namespace gdi
