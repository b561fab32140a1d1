#pragma once
// The program file and the handheld's special folders, as native POSIX paths.
#include <string>

#include "platform/kernel/Types.h"

constexpr DWORD MAX_PATH = 260;
constexpr int CSIDL_WINDOWS = 0x24;  // 36: the program's data folder here (its sounds)

// The real path of the running program (/proc/self/exe) for a null module. Returns the
// characters copied; a short buffer gets the truncated, terminated path.
DWORD GetModuleFileName(HINSTANCE module, wchar_t* buffer, DWORD bufferChars);
// Only CSIDL_WINDOWS is known; `path` holds MAX_PATH characters.
BOOL SHGetSpecialFolderPath(HWND owner, wchar_t* path, int folder, BOOL create);

namespace kernel {

std::string ProgramPath();
// The installed data folder when it exists, else a "data" folder beside the program file or
// in the source tree of the build tree it runs from, else the installed path all the same.
std::string DataFolder();
// The data folder of an installed program.
std::string InstalledDataFolder();
// The source tree the program was built from, when it runs from its build tree; else empty.
std::string BuildTreeSourceFolder();

}  // namespace kernel
