#pragma once
#include <string>

#include "app/Toolkit.h"
#include "dialogs/FolderLists.h"

// The chooser of the timer sequence files and the lap times file: it walks the folders from the
// folder it showed last, and saves or loads a sequence, or hands a lap file's path to the
// stopwatch screen, as g_nFileDlgMode says.
class saveSequenceDlg : public CDialog {
  public:
    explicit saveSequenceDlg(CWnd* parent = nullptr);

  protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    afx_msg void OnFolderChange();
    afx_msg void OnFileChange();
    DECLARE_MESSAGE_MAP()

  private:
    void ShowFolder(bool withParent);
    void SaveSequence(const std::wstring& path);
    void LoadSequence(const std::wstring& path);
    void ChooseLapFile(const std::wstring& path);
    bool Overwrite(const std::wstring& path);

    std::wstring m_szExtension;
    CEdit m_edtName;
    CEdit m_edtFolder;
    CListBox m_lstFolders;
    CListBox m_lstFiles;
    FolderLists m_lists;
};
