/*
 * Joins and cuts paths as plain text, without looking at the disk: the parent of "/a/b" is "/a",
 * that of "/a" is "/".
 */
#include "dialogs/SoundPath.h"

std::wstring JoinPath(const std::wstring& folder, const std::wstring& name) {
    if (folder == L"/") return folder + name;
    return folder + L"/" + name;
}

std::wstring ParentFolder(const std::wstring& folder) {
    const size_t cut = folder.rfind(L'/');
    if (cut == std::wstring::npos || cut == 0) return L"/";
    return folder.substr(0, cut);
}
