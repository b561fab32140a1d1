#include "platform/kernel/Module.h"

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "platform/kernel/Errors.h"
#include "platform/kernel/Utf8.h"

// The source tree seen from the build tree's root; a relative path, so that the program file
// does not depend on where the tree was built.
#ifndef VORLIX_SOURCE_FROM_BUILD
#define VORLIX_SOURCE_FROM_BUILD ".."
#endif
#ifndef VORLIX_DATA_DIR
#define VORLIX_DATA_DIR "/usr/local/share/vorlix"
#endif

namespace kernel {
namespace {

bool IsFolder(const std::string& path) {
    struct stat st {};
    return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::string ParentOf(const std::string& path) {
    // Works on the text alone: "/opt/bin/app" gives "/opt/bin", "/app" gives "/".
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

bool IsFile(const std::string& path) {
    struct stat st {};
    return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

}  // namespace

std::string BuildTreeSourceFolder() {
    // The programs sit at the build tree's root, the tests' programs one folder below it.
    const std::string programFolder = ParentOf(ProgramPath());
    for (const std::string& root : {programFolder, ParentOf(programFolder)}) {
        if (!IsFile(root + "/CMakeCache.txt")) continue;
        // The program's own path has no links in it, so the way up can be taken by the names:
        // paths shown to the user read "/src/vorlix/data", not "/src/vorlix/build/asan/../../data".
        std::string source =
            std::filesystem::path(root + "/" + VORLIX_SOURCE_FROM_BUILD).lexically_normal();
        if (source.size() > 1 && source.back() == '/') source.pop_back();
        return source;
    }
    return {};
}

std::string ProgramPath() {
    std::string path(4096, '\0');
    // readlink writes no terminating zero and returns the byte count, so the string is cut to n
    // below.
    const ssize_t n = readlink("/proc/self/exe", path.data(), path.size());
    if (n <= 0) return {};
    path.resize(static_cast<size_t>(n));
    return path;
}

std::string InstalledDataFolder() {
    return VORLIX_DATA_DIR;
}

std::string DataFolder() {
    if (IsFolder(InstalledDataFolder())) return InstalledDataFolder();
    const std::string programFolder = ParentOf(ProgramPath());
    // An install moved to another prefix, then the tree the program was built from.
    if (IsFolder(ParentOf(programFolder) + "/share/vorlix"))
        return ParentOf(programFolder) + "/share/vorlix";
    const std::string source = BuildTreeSourceFolder();
    if (!source.empty() && IsFolder(source + "/data")) return source + "/data";
    return InstalledDataFolder();
}

}  // namespace kernel

DWORD GetModuleFileName(HINSTANCE, wchar_t* buffer, DWORD bufferChars) {
    const std::wstring path = kernel::Utf8ToWide(kernel::ProgramPath());
    if (path.empty() || !buffer || bufferChars == 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    const size_t copied = kernel::CopyToBuffer(path, buffer, bufferChars);
    // A truncated copy still returns a nonzero count, so the last error is what tells the caller
    // about it.
    if (copied < path.size()) SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return static_cast<DWORD>(copied);
}

BOOL SHGetSpecialFolderPath(HWND, wchar_t* path, int folder, BOOL) {
    if (!path || folder != CSIDL_WINDOWS) return FALSE;
    const std::wstring data = kernel::Utf8ToWide(kernel::DataFolder());
    // MAX_PATH includes the terminating zero: 259 characters fit, and a longer path is refused,
    // not cut.
    if (data.size() >= MAX_PATH) return FALSE;
    kernel::CopyToBuffer(data, path, MAX_PATH);
    return TRUE;
}
