#pragma once
#include <string>

#include "app/Toolkit.h"
#include "controls/CCeButtonST.h"
#include "dialogs/FolderLists.h"

// Which timer's alarm the sound chooser edits: 1..3, 0 for none.
extern int g_nSoundTarget;

// The sound file chooser: walk the folders, hear a wave file, take it as the alarm's sound.
class myfiledlg : public CDialog {
  public:
    explicit myfiledlg(CWnd* parent = nullptr);

  protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    afx_msg void OnFolderChange();
    afx_msg void OnPlay();
    DECLARE_MESSAGE_MAP()

  private:
    bool SelectedFile(std::wstring& path);

    CCeButtonST m_btnPlay;
    CEdit m_edtFolder;
    CEdit m_edtCurrent;
    CListBox m_lstFolders;
    CListBox m_lstFiles;
    FolderLists m_lists;
    wchar_t* m_pFolder = nullptr;  // the alarm's sound folder, 1024 characters
    wchar_t* m_pPath = nullptr;    // the alarm's sound path, 256 characters
};
