/*
 * Fills a folder list and a file list from disk and turns the selected rows back into paths. The
 * suffix that marks a folder row is added when the lists are filled and cut off again when a row
 * is chosen, so both steps must agree on it. The current folder is not kept here: the caller
 * passes it in each time.
 */
#include "dialogs/FolderLists.h"

#include <cwchar>

#include "dialogs/SoundPath.h"
#include "platform/kernel/Files.h"

namespace {

constexpr const wchar_t* kParentEntry = L".. <DIR>";
constexpr const wchar_t* kDirSuffix = L" <DIR>";
// Must equal the length of kDirSuffix, and kParentEntry must end in the same six characters: "..
// <DIR>" less 6 leaves "..", which ChosenFolder compares with.
constexpr size_t kDirSuffixChars = 6;

// Calls `add` for each entry of `pattern`; directories only when `folders`.
template <typename Add>
void ForEachEntry(const std::wstring& pattern, bool folders, Add add) {
    WIN32_FIND_DATA found{};
    HANDLE search = FindFirstFile(pattern.c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) return;
    do {
        const bool isFolder = (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
        // An exact match of kinds keeps a folder named "x.wav" out of the file list.
        if (isFolder == folders) add(found.cFileName);
    } while (FindNextFile(search, &found));
    FindClose(search);
}

}  // namespace

FolderLists::FolderLists(CListBox& folders, CListBox& files, std::wstring extension)
    : m_folders(folders), m_files(files), m_extension(std::move(extension)) {}

void FolderLists::Show(const std::wstring& folder, bool withParent) {
    // The lists have no label of their own on the screen; a screen reader needs one.
    SetAccessibleName(m_folders.m_hWnd, L"Folders");
    SetAccessibleName(m_files.m_hWnd, L"Files");
    m_folders.ResetContent();
    m_files.ResetContent();
    if (withParent) m_folders.AddString(kParentEntry);
    ForEachEntry(JoinPath(folder, L"*.*"), true, [&](const wchar_t* name) {
        m_folders.AddString((std::wstring(name) + kDirSuffix).c_str());
    });
    ForEachEntry(JoinPath(folder, L"*." + m_extension), false,
                 [&](const wchar_t* name) { m_files.AddString(name); });
}

std::optional<std::wstring> FolderLists::ChosenFolder(const std::wstring& folder) const {
    const int selected = m_folders.GetCurSel();
    if (selected < 0) return std::nullopt;
    CString entry;
    m_folders.GetText(selected, entry);
    std::wstring name = static_cast<LPCTSTR>(entry);
    // A row shorter than the suffix would make the subtraction below wrap around.
    if (name.size() < kDirSuffixChars) return std::nullopt;
    name.resize(name.size() - kDirSuffixChars);
    return name == L".." ? ParentFolder(folder) : JoinPath(folder, name);
}

std::optional<std::wstring> FolderLists::SelectedFile() const {
    const int selected = m_files.GetCurSel();
    if (selected < 0) return std::nullopt;
    CString name;
    m_files.GetText(selected, name);
    return std::wstring(static_cast<LPCTSTR>(name));
}

void SetEditText(CEdit& edit, const wchar_t* text) {
    edit.SetWindowText(text);
    const int end = static_cast<int>(std::wcslen(text));
    edit.SetSel(end, end);
}
