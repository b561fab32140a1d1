#pragma once
// Folder searches over native POSIX patterns such as "/usr/share/vorlix/*.wav" or "folder/*.*".
// The wildcards * and ? match case-insensitively, as on the handheld; "*.*" matches every
// name. "." and ".." are never returned. Names are UTF-8 on disk and wchar_t here.
#include <string_view>

#include "platform/kernel/Handles.h"
#include "platform/kernel/Types.h"

constexpr DWORD FILE_ATTRIBUTE_READONLY = 0x01;
constexpr DWORD FILE_ATTRIBUTE_HIDDEN = 0x02;
constexpr DWORD FILE_ATTRIBUTE_DIRECTORY = 0x10;
constexpr DWORD FILE_ATTRIBUTE_ARCHIVE = 0x20;
constexpr DWORD FILE_ATTRIBUTE_NORMAL = 0x80;

struct WIN32_FIND_DATA {
    DWORD dwFileAttributes = 0;
    FILETIME ftCreationTime;
    FILETIME ftLastAccessTime;
    FILETIME ftLastWriteTime;
    DWORD nFileSizeHigh = 0;
    DWORD nFileSizeLow = 0;
    DWORD dwOID = 0;
    wchar_t cFileName[260] = {};
};

// INVALID_HANDLE_VALUE when the folder cannot be read or nothing matches (GetLastError says
// which: ERROR_PATH_NOT_FOUND, ERROR_ACCESS_DENIED or ERROR_FILE_NOT_FOUND).
HANDLE FindFirstFile(LPCWSTR pattern, WIN32_FIND_DATA* found);
// FALSE after the last entry (ERROR_NO_MORE_FILES).
BOOL FindNextFile(HANDLE search, WIN32_FIND_DATA* found);
BOOL FindClose(HANDLE search);

namespace kernel {
// True when `name` matches the wildcard `pattern` (case-insensitive).
bool MatchesPattern(std::wstring_view pattern, std::wstring_view name);
}  // namespace kernel
