/*
 * Keeps the keys of one registry file in memory and decides when that file is read, replaced or
 * set aside. Refresh compares the file's identity with the last one seen and parses the file when
 * it differs and memory holds no unsaved change. Save formats all keys and replaces the file.
 * Malformed content is copied to a ".bad-" file, and while that copy is owed, Save refuses to
 * replace the original.
 */
#include "platform/kernel/RegistryStore.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include "platform/kernel/CaseFold.h"
#include "platform/kernel/CivilTime.h"
#include "platform/kernel/Clock.h"
#include "platform/kernel/OwnFiles.h"
#include "platform/kernel/XdgFolders.h"

namespace kernel::registry {
namespace {

std::string HexHash(const std::string& content) {
    uint64_t hash = 1469598103934665603ULL;  // FNV-1a
    for (const char c : content) {
        // The cast gives bytes above 127 the same hash whether char is signed or not.
        hash ^= static_cast<unsigned char>(c);
        hash *= 1099511628211ULL;
    }
    char text[17];
    snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
    return text;
}

std::string UtcStamp() {
    SYSTEMTIME st;
    MillisecondsToSystemTime(CurrentClock().UtcMilliseconds(), &st);
    char text[64];
    snprintf(text, sizeof text, "%04u%02u%02uT%02u%02u%02uZ", st.wYear, st.wMonth, st.wDay,
             st.wHour, st.wMinute, st.wSecond);
    return text;
}

}  // namespace

std::string DefaultStorePath() {
    const std::string folder = ProgramFolder(XdgFolder::Config);
    return folder.empty() ? std::string() : folder + "/registry.reg";
}

Store::Store(std::string filePath) : m_path(std::move(filePath)) {
    const size_t slash = m_path.rfind('/');
    m_folder = slash == std::string::npos ? "." : m_path.substr(0, slash);
}

int Store::PrepareFolder() {
    if (m_path.empty()) return ENOENT;  // no home folder to keep settings in
    return CurrentFileSystem().PrepareFolder(m_folder);
}

int Store::Refresh() {
    FileSystem& fs = CurrentFileSystem();
    // Leftovers of killed saves are looked for until the first reading succeeds, and not at each
    // later open.
    if (!m_read && !m_path.empty()) RemoveStaleTemporaryFiles(m_path);
    FileIdentity identity;
    const int error = fs.Identify(m_path, &identity);
    if (error == ENOENT) {
        // A missing file counts as an empty one, but unsaved changes outlive it. The identity is
        // dropped below so that a file that appears later is read.
        if (!m_unsaved) m_keys.clear();
        KeepCreatedKeys();
        m_readIdentity.reset();
        m_read = true;
        return 0;
    }
    if (error) return error;
    if ((m_read && m_readIdentity == identity) || m_unsaved) return 0;

    std::string content;
    // Sets `identity` again from the file that was read, in case it was replaced after the
    // Identify above.
    const int readError = fs.ReadFile(m_path, &content, &identity);
    if (readError == kTooLarge) return MoveOversizedFileAside();
    if (readError) return readError;
    ParsedFile parsed = ParseRegistryFile(content);
    // A failed copy does not stop the reading; the content is held so that Save can try the copy
    // again.
    if (parsed.Malformed() && KeepBadCopy(content) != 0) m_uncopiedBadContent = content;
    m_keys = std::move(parsed.keys);
    KeepCreatedKeys();
    m_readIdentity = identity;
    m_read = true;
    return 0;
}

int Store::Save() {
    // The bad file is only ever replaced once a copy of it is safe.
    if (m_uncopiedBadContent) {
        if (const int error = KeepBadCopy(*m_uncopiedBadContent)) return error;
        m_uncopiedBadContent.reset();
    }
    if (const int error = ReplaceFileAtomically(m_path, FormatRegistryFile(m_keys))) {
        return error;
    }
    // Reached after a successful replacement only. After a failure the changes still count as
    // unsaved, so Refresh does not read the old file over them.
    m_unsaved = false;
    m_createdKeys.clear();
    FileIdentity identity;
    // Remembering the file just written spares the next Refresh from reading it back.
    if (CurrentFileSystem().Identify(m_path, &identity) == 0) m_readIdentity = identity;
    return 0;
}

// The pointer leads into m_keys and is good until a key is added or the file is read again.
Key* Store::Find(std::wstring_view path) {
    for (Key& key : m_keys) {
        if (EqualsNoCase(key.path, path)) return &key;
    }
    return nullptr;
}

Key& Store::FindOrCreate(std::wstring_view path, bool* created) {
    *created = false;
    if (Key* key = Find(path)) return *key;
    *created = true;
    m_createdKeys.emplace_back(path);
    m_keys.push_back(Key{std::wstring(path), {}});
    return m_keys.back();
}

void Store::KeepCreatedKeys() {
    for (const std::wstring& path : m_createdKeys) {
        // A created key that the new content also holds is not added twice.
        if (!Find(path)) m_keys.push_back(Key{path, {}});
    }
}

// A file too large to be settings is damaged: it goes aside whole (renamed, not copied) and the
// settings start from their defaults; the next save writes a new file.
int Store::MoveOversizedFileAside() {
    // Resolving links first moves the large file itself and leaves a link at m_path in place for
    // the next save.
    const std::string target = WriteTarget(m_path);
    const std::string aside = target + ".bad-" + UtcStamp() + "-large";
    if (CurrentFileSystem().Rename(target, aside) != 0) return kTooLarge;
    fprintf(stderr, "vorlix: %s is larger than %zu MB; moved it aside as %s\n", m_path.c_str(),
            kMaxStoreBytes / (1024 * 1024), aside.c_str());
    m_keys.clear();
    KeepCreatedKeys();
    m_readIdentity.reset();
    m_read = true;
    return 0;
}

// One copy per distinct bad content: its hash is in the name, so reading the same bad file
// again at every open makes no new copy.
int Store::KeepBadCopy(const std::string& content) {
    FileSystem& fs = CurrentFileSystem();
    const std::string hash = HexHash(content);
    const std::string base = m_path.substr(m_folder.size() + 1) + ".bad-";
    for (const std::string& name : fs.List(m_folder)) {
        // The time stamp between the two ends differs from copy to copy, so it is not compared.
        if (name.starts_with(base) && name.ends_with("-" + hash)) return 0;
    }
    const std::string copy = m_folder + "/" + base + UtcStamp() + "-" + hash;
    const int error = ReplaceFileAtomically(copy, content);
    if (error == 0) {
        fprintf(stderr, "vorlix: %s has lines that could not be read; kept a copy as %s\n",
                m_path.c_str(), copy.c_str());
    }
    return error;
}

}  // namespace kernel::registry
