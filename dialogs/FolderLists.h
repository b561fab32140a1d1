#pragma once
// What the file choosers share: the folder list with its ".. <DIR>" entry, the file list of one
// extension, walking folders by the folder list, and the edit boxes that show a path with the
// caret at its end.
#include <optional>
#include <string>

#include "app/Toolkit.h"

class FolderLists {
  public:
    // `extension` without the dot, as in "wav".
    FolderLists(CListBox& folders, CListBox& files, std::wstring extension);

    // Lists `folder` after emptying both lists; ".. <DIR>" first when `withParent`.
    void Show(const std::wstring& folder, bool withParent);
    // The folder that the selected folder entry leads to from `folder`; nothing when no entry
    // is selected. ".." above the root stays at the root.
    std::optional<std::wstring> ChosenFolder(const std::wstring& folder) const;
    // The selected file's name.
    std::optional<std::wstring> SelectedFile() const;

  private:
    CListBox& m_folders;
    CListBox& m_files;
    std::wstring m_extension;
};

// Puts `text` into the edit box with the caret at its end, so a long path shows its end.
void SetEditText(CEdit& edit, const wchar_t* text);
