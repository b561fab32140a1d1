/*
 * Turns a face name, weight and slant into a font file, trying the cheapest source first: this
 * run's answers, then files at known places, then matches stored by earlier runs, and fontconfig
 * last. A fontconfig match is also written to the store, which lets later runs skip fontconfig.
 * The shared state sits in one object, and the public calls that use it take its lock first. A
 * face opened while the known places are searched is set aside, and TakeOpenedFace passes it on to
 * the caller.
 */
#include "platform/gdi/FontLibrary.h"

#include <sys/stat.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <mutex>
#include <sstream>
#include <tuple>

#include "platform/gdi/FontconfigLibrary.h"
#include "platform/gdi/KnownFaces.h"
#include "platform/kernel/CaseFold.h"
#include "platform/kernel/OwnFiles.h"
#include "platform/kernel/Utf8.h"
#include "platform/kernel/XdgFolders.h"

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
    for (; s && *s; ++s) out.push_back(kernel::FoldCase(*s));
    return out;
}

using MatchKey = std::tuple<std::string, bool, bool>;

constexpr size_t kMaxCacheBytes = 1024 * 1024;

// Follows symbolic links, so a link to a regular file counts; a folder or a dangling link does
// not.
bool FileExists(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// Matches found in earlier runs, kept in the user's cache folder: loading fontconfig's
// configuration takes longer than a whole first frame may, so a run whose faces are all
// known never loads it. An entry whose file is gone is matched again.
class MatchStore {
  public:
    MatchStore() {
        // If the folder cannot be had, m_path stays empty and the store works in memory only.
        m_folder = kernel::ProgramFolder(kernel::XdgFolder::Cache);
        // The file names the font files we open: only one of ours is read.
        if (m_folder.empty() || kernel::PrepareOwnFolder(m_folder) != 0) return;
        m_path = m_folder + "/fontmatch.txt";
        std::string text;
        kernel::ReadRegularFile(m_path, kernel::Owner::Us, kMaxCacheBytes, &text);
        std::istringstream in(text);
        std::string line;
        while (std::getline(in, line)) {
            std::istringstream fields(line);
            std::string family, bold, italic, path, index, fileBold, fileItalic;
            // A line holds seven fields split by tabs: family, bold, italic, path, index, and the
            // file's own bold and italic. A line with fewer is skipped and the rest still load.
            if (!std::getline(fields, family, '\t') || !std::getline(fields, bold, '\t') ||
                !std::getline(fields, italic, '\t') || !std::getline(fields, path, '\t') ||
                !std::getline(fields, index, '\t') || !std::getline(fields, fileBold, '\t') ||
                !std::getline(fields, fileItalic)) {
                continue;
            }
            FaceFile face{path, std::atoi(index.c_str()), fileBold == "1", fileItalic == "1"};
            m_entries[{family, bold == "1", italic == "1"}] = face;
        }
    }

    // An entry whose file is gone stays in the map until Remember replaces it under the same key.
    std::optional<FaceFile> Find(const MatchKey& key) const {
        auto it = m_entries.find(key);
        if (it == m_entries.end() || !FileExists(it->second.path)) return std::nullopt;
        return it->second;
    }

    void Remember(const MatchKey& key, const FaceFile& face) {
        m_entries[key] = face;
        if (m_path.empty()) return;
        // The whole map goes to a temporary file that then replaces the old one, so a reader never
        // sees a half-written list. The inner scope closes the stream, and so writes out its
        // buffer, before the rename.
        const std::string temp = m_path + ".tmp";
        {
            std::ofstream out(temp, std::ios::trunc);
            for (const auto& [k, f] : m_entries) {
                // Flags print as 1 or 0, the form the constructor compares with "1".
                out << std::get<0>(k) << '\t' << std::get<1>(k) << '\t' << std::get<2>(k) << '\t'
                    << f.path << '\t' << f.index << '\t' << f.bold << '\t' << f.italic << '\n';
            }
            if (!out) return;
        }
        std::rename(temp.c_str(), m_path.c_str());
    }

  private:
    std::string m_folder;
    std::string m_path;
    std::map<MatchKey, FaceFile> m_entries;
};

void ReleaseFontconfig();

struct Libraries {
    std::mutex lock;
    FT_Library freetype = nullptr;
    // Kept apart from the pointer so that a failed start is remembered and not tried again.
    bool freetypeStarted = false;
    const FontconfigFunctions* fc = nullptr;
    FcConfig* config = nullptr;
    bool fontconfigStarted = false;
    std::optional<MatchStore> store;
    // An empty value records that nothing was found, which differs from a key not yet tried.
    std::map<MatchKey, std::optional<FaceFile>> matches;
    std::map<std::string, FT_Face> openedFaces;  // by path, of face index 0

    // The Start functions are called with the lock held.
    void StartFreeType() {
        if (freetypeStarted) return;
        freetypeStarted = true;
        if (FT_Init_FreeType(&freetype) != 0) freetype = nullptr;
    }
    void StartFontconfig() {
        if (fontconfigStarted) return;
        fontconfigStarted = true;
        fc = FontconfigLibrary::Process();
        if (!fc) return;
        // Loads the configuration and fontconfig's prebuilt caches; no folder is scanned when
        // the caches are current.
        config = fc->FcInitLoadConfigAndFonts();
        // Registered only once fc is known to be set, so ReleaseFontconfig can use it unchecked.
        std::atexit(ReleaseFontconfig);
    }
    // Built at first need: a run whose faces are all at known places never reads the stored
    // matches.
    MatchStore& Store() {
        if (!store) store.emplace();
        return *store;
    }
};

// Kept for the process: faces loaded from these files stay in use until exit.
Libraries& Libs() {
    static Libraries* libs = new Libraries;
    return *libs;
}

// Fontconfig answers with the nearest font it has, which may be of another family or weight, so
// the file's own weight and slant are read back from the match.
std::optional<FaceFile> Match(const FontconfigFunctions* fc, FcConfig* config,
                              const std::string& family, bool bold, bool italic) {
    if (!fc || !config) return std::nullopt;
    FcPattern* pattern = fc->FcPatternCreate();
    fc->FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    fc->FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    fc->FcPatternAddInteger(pattern, FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    fc->FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
    // The configuration's rules and then the defaults must complete the pattern before FcFontMatch
    // compares it.
    fc->FcConfigSubstitute(config, pattern, FcMatchPattern);
    fc->FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = fc->FcFontMatch(config, pattern, &result);
    fc->FcPatternDestroy(pattern);
    if (!match) return std::nullopt;
    std::optional<FaceFile> found;
    FcChar8* file = nullptr;
    if (fc->FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch && file) {
        FaceFile face;
        // The string belongs to the match, so it is copied before the match is destroyed.
        face.path = reinterpret_cast<const char*>(file);
        int index = 0;
        if (fc->FcPatternGetInteger(match, FC_INDEX, 0, &index) == FcResultMatch)
            face.index = index;
        int weight = FC_WEIGHT_REGULAR;
        if (fc->FcPatternGetInteger(match, FC_WEIGHT, 0, &weight) == FcResultMatch) {
            // Asking for bold where only a regular file exists gives weight 80, below the 180 of
            // demibold, so bold stays false.
            face.bold = weight >= FC_WEIGHT_DEMIBOLD;
        }
        int slant = FC_SLANT_ROMAN;
        if (fc->FcPatternGetInteger(match, FC_SLANT, 0, &slant) == FcResultMatch) {
            face.italic = slant != FC_SLANT_ROMAN;
        }
        found = face;
    }
    fc->FcPatternDestroy(match);
    return found;
}

// Fontconfig keeps parts of its parsed configuration until it is shut down.
void ReleaseFontconfig() {
    Libraries& libs = Libs();
    std::lock_guard<std::mutex> hold(libs.lock);
    // This configuration was never made fontconfig's current one, so FcFini would not free it; it
    // has to go first.
    if (libs.config) libs.fc->FcConfigDestroy(libs.config);
    // Match returns nothing for a null configuration, so a late call cannot use the destroyed one.
    libs.config = nullptr;
    libs.fc->FcFini();
}

}  // namespace

// The whole name must equal an alias, in either case: "ARIAL" gives "Liberation Sans", while
// "Arial Narrow" passes through unchanged. A null name is treated as an empty one.
std::string FamilyFor(const wchar_t* faceName) {
    const std::wstring lower = Lower(faceName);
    for (const FamilyAlias& alias : kAliases) {
        if (lower == alias.face) return alias.family;
    }
    return kernel::WideToUtf8(faceName ? std::wstring_view(faceName) : std::wstring_view());
}

std::optional<FaceFile> MatchFace(const wchar_t* faceName, bool bold, bool italic) {
    Libraries& libs = Libs();
    const std::string family = FamilyFor(faceName);
    // Held through the whole search, so two threads cannot match the same key twice.
    std::lock_guard<std::mutex> hold(libs.lock);
    const MatchKey key{family, bold, italic};
    if (auto it = libs.matches.find(key); it != libs.matches.end()) return it->second;
    libs.StartFreeType();
    FT_Face opened = nullptr;
    std::optional<FaceFile> found =
        FindKnownFace(libs.freetype, family, bold, italic, kDebianTrueTypeFolder, &opened);
    // Two keys can lead to the same file. The face kept first stays, and the second is closed here
    // so that it does not leak.
    if (found && !libs.openedFaces.emplace(found->path, opened).second) FT_Done_Face(opened);
    if (!found) found = libs.Store().Find(key);
    if (!found) {
        libs.StartFontconfig();
        found = Match(libs.fc, libs.config, family, bold, italic);
        // Only successes reach the disk; a failure lasts for this run, so a font installed later
        // can be found by the next one.
        if (found) libs.Store().Remember(key, *found);
    }
    libs.matches.emplace(key, found);
    return found;
}

FT_Library FreeTypeLibrary() {
    Libraries& libs = Libs();
    std::lock_guard<std::mutex> hold(libs.lock);
    libs.StartFreeType();
    return libs.freetype;
}

// A kept face is handed out once: it leaves the map here, and a second call for the same path
// returns null unless matching has opened the file again.
FT_Face TakeOpenedFace(const std::string& path, int index) {
    Libraries& libs = Libs();
    std::lock_guard<std::mutex> hold(libs.lock);
    const auto it = libs.openedFaces.find(path);
    if (index != 0 || it == libs.openedFaces.end()) return nullptr;
    FT_Face face = it->second;
    libs.openedFaces.erase(it);
    return face;
}

}  // namespace gdi
