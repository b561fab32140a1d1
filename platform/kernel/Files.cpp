/*
 * Implements folder searches over POSIX directories with results in the handheld's format.
 * Starting a search splits the pattern at its last slash, reads the whole folder, keeps the names
 * that match and sorts them. The list is stored behind a handle, from which later calls take one
 * entry at a time. Changes to the folder after the start therefore do not show in a running
 * search.
 */
#include "platform/kernel/Files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

#include "platform/kernel/CaseFold.h"
#include "platform/kernel/KernelObjects.h"
#include "platform/kernel/Utf8.h"

namespace {

constexpr uint64_t kFileTimeEpochSeconds = 11644473600ULL;

// Moves the start from 1970 to 1601 and counts in 100 ns units: second 0 becomes
// 116444736000000000. A time between 1601 and 1970 wraps in the unsigned cast and comes right
// again in the sum.
FILETIME ToFileTime(const timespec& ts) {
    const uint64_t ticks =
        (static_cast<uint64_t>(ts.tv_sec) + kFileTimeEpochSeconds) * 10000000ULL +
        static_cast<uint64_t>(ts.tv_nsec) / 100;
    return FILETIME{static_cast<DWORD>(ticks), static_cast<DWORD>(ticks >> 32)};
}

// The name must be shorter than cFileName, as the copy has no bound of its own; FindFirstFile
// skips longer names beforehand.
WIN32_FIND_DATA Describe(const std::wstring& name, const struct stat& st) {
    WIN32_FIND_DATA data;
    data.dwFileAttributes = S_ISDIR(st.st_mode) ? FILE_ATTRIBUTE_DIRECTORY : FILE_ATTRIBUTE_NORMAL;
    // Read-only means that nobody has write permission, not that this process lacks it.
    if (!(st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH))) {
        data.dwFileAttributes |= FILE_ATTRIBUTE_READONLY;
    }
    if (!name.empty() && name[0] == L'.') data.dwFileAttributes |= FILE_ATTRIBUTE_HIDDEN;
    data.ftCreationTime = ToFileTime(st.st_ctim);
    data.ftLastAccessTime = ToFileTime(st.st_atim);
    data.ftLastWriteTime = ToFileTime(st.st_mtim);
    // A size of 5 GiB is split into high 1 and low 0x40000000.
    data.nFileSizeHigh = static_cast<DWORD>(static_cast<uint64_t>(st.st_size) >> 32);
    data.nFileSizeLow = static_cast<DWORD>(st.st_size);
    std::copy(name.begin(), name.end(), data.cFileName);
    data.cFileName[name.size()] = L'\0';
    return data;
}

// The matches of one search, read whole when it starts.
class Search : public kernel::detail::Object {
  public:
    std::vector<WIN32_FIND_DATA> entries;
    // Index of the entry that FindNextFile hands out next.
    size_t next = 0;
};

}  // namespace

namespace kernel {

bool MatchesPattern(std::wstring_view pattern, std::wstring_view name) {
    // Needs its own case because the glob below would demand a dot in the name.
    if (pattern == L"*.*") return true;
    // Iterative glob with one backtrack point: linear for the patterns a file chooser uses.
    size_t p = 0, n = 0, starP = std::wstring_view::npos, starN = 0;
    while (n < name.size()) {
        if (p < pattern.size() &&
            (pattern[p] == L'?' || FoldCase(pattern[p]) == FoldCase(name[n]))) {
            ++p;
            ++n;
        } else if (p < pattern.size() && pattern[p] == L'*') {
            // Remembers the star and first lets it match nothing.
            starP = p++;
            starN = n;
        } else if (starP != std::wstring_view::npos) {
            // On a mismatch the latest star takes one more character and the rest is tried again.
            // With *.wav and a.b.wav the first dot matches, then w fails against b, so the star
            // grows until it covers a.b and the rest fits.
            p = starP + 1;
            n = ++starN;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == L'*') ++p;
    // The name is used up here, so whatever is left of the pattern may only be stars.
    return p == pattern.size();
}

}  // namespace kernel

HANDLE FindFirstFile(LPCWSTR pattern, WIN32_FIND_DATA* found) {
    if (!pattern || !found) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return INVALID_HANDLE_VALUE;
    }
    const std::wstring_view full(pattern);
    // Wildcards count only after the last slash; the folder part is taken literally.
    const size_t slash = full.rfind(L'/');
    const std::string folder = slash == std::wstring_view::npos ? "."
                               : slash == 0                     ? "/"
                                            : kernel::WideToUtf8(full.substr(0, slash));
    const std::wstring_view namePattern =
        slash == std::wstring_view::npos ? full : full.substr(slash + 1);

    DIR* dir = opendir(folder.c_str());
    if (!dir) {
        SetLastError(errno == EACCES ? ERROR_ACCESS_DENIED : ERROR_PATH_NOT_FOUND);
        return INVALID_HANDLE_VALUE;
    }
    auto search = std::make_shared<Search>();
    while (const dirent* entry = readdir(dir)) {
        if (!std::strcmp(entry->d_name, ".") || !std::strcmp(entry->d_name, "..")) continue;
        const std::wstring name = kernel::Utf8ToWide(entry->d_name);
        if (name.size() >= std::size(found->cFileName)) continue;  // cannot be handed out whole
        if (!kernel::MatchesPattern(namePattern, name)) continue;
        struct stat st {};
        // A dangling link is listed as what it is, a file.
        if (fstatat(dirfd(dir), entry->d_name, &st, 0) != 0 &&
            fstatat(dirfd(dir), entry->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0) {
            // An entry that cannot be examined either way, such as one deleted since readdir
            // returned it, is left out.
            continue;
        }
        search->entries.push_back(Describe(name, st));
    }
    closedir(dir);
    if (search->entries.empty()) {
        SetLastError(ERROR_FILE_NOT_FOUND);
        return INVALID_HANDLE_VALUE;
    }
    // readdir promises no order, so sorting makes the results repeatable. The comparison goes by
    // character code, which puts B before a.
    std::sort(search->entries.begin(), search->entries.end(),
              [](const WIN32_FIND_DATA& a, const WIN32_FIND_DATA& b) {
                  return std::wcscmp(a.cFileName, b.cFileName) < 0;
              });
    *found = search->entries[0];
    // Entry 0 has just been handed out.
    search->next = 1;
    return kernel::detail::AddObject(search);
}

BOOL FindNextFile(HANDLE handle, WIN32_FIND_DATA* found) {
    std::shared_ptr<Search> search = kernel::detail::Find<Search>(handle);
    if (!search || !found) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    // The index stays at the end, so further calls fail in the same way.
    if (search->next >= search->entries.size()) {
        SetLastError(ERROR_NO_MORE_FILES);
        return FALSE;
    }
    *found = search->entries[search->next++];
    return TRUE;
}

BOOL FindClose(HANDLE handle) {
    // Checks the kind of object first, so that a handle to something else is not removed here.
    if (!kernel::detail::Find<Search>(handle)) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    return kernel::detail::RemoveObject(handle) ? TRUE : FALSE;
}
