#include "dialogs/myfiledlg.h"

#include <cwchar>

#include "app/Settings.h"
#include "dialogs/SoundPath.h"
#include "platform/kernel/Clock.h"
#include "platform/kernel/Files.h"
#include "platform/kernel/Sound.h"
#include "res/resource.h"
#include "timers/TimerState.h"

namespace {

constexpr DWORD kFolderPauseMs = 700;
constexpr const wchar_t* kParentEntry = L".. <DIR>";
constexpr size_t kDirSuffixChars = 6;  // " <DIR>"
constexpr const wchar_t* kPathTooLong =
    L"The path of this sound file is too long to be kept. Please choose a file with a shorter "
    L"path.";

void SetEditText(CEdit& edit, const wchar_t* text) {
    edit.SetWindowText(text);
    const int end = static_cast<int>(std::wcslen(text));
    edit.SetSel(end, end);
}

// Calls `add` for each entry of `pattern`; directories only when `folders`.
template <typename Add>
void ForEachEntry(const std::wstring& pattern, bool folders, Add add) {
    WIN32_FIND_DATA found{};
    HANDLE search = FindFirstFile(pattern.c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) return;
    do {
        const bool isFolder = (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
        if (isFolder == folders) add(found.cFileName);
    } while (FindNextFile(search, &found));
    FindClose(search);
}

}  // namespace

BEGIN_MESSAGE_MAP(myfiledlg, CDialog)
ON_LBN_SELCHANGE(IDC_FOLDER_LIST, OnFolderChange)
ON_BN_CLICKED(IDC_SOUND_PLAY, OnPlay)
END_MESSAGE_MAP()

myfiledlg::myfiledlg(CWnd* parent) : CDialog(IDD_SOUND_FILE, parent) {}

void myfiledlg::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_SOUND_PLAY, m_btnPlay);
    DDX_Control(pDX, IDC_SOUND_FOLDER, m_edtFolder);
    DDX_Control(pDX, IDC_SOUND_CURRENT, m_edtCurrent);
    DDX_Control(pDX, IDC_FOLDER_LIST, m_lstFolders);
    DDX_Control(pDX, IDC_FILE_LIST, m_lstFiles);
}

BOOL myfiledlg::OnInitDialog() {
    CDialog::OnInitDialog();
    TimerState* target = g_nSoundTarget >= 1 && g_nSoundTarget <= kTimerCount
                             ? g_aTimers[g_nSoundTarget - 1]
                             : nullptr;
    if (!target) {
        AfxGetApp()->EndWaitCursor();
        EndDialog(IDCANCEL);
        return TRUE;
    }
    m_pFolder = target->szSoundFolder;
    m_pPath = target->szAlarmFile;
    SetEditText(m_edtCurrent, m_pPath);
    m_btnPlay.UseFlatLook(FALSE, TRUE);
    m_btnPlay.AssignIcons(IDI_PLAYSTOP, 28, 13, 0, 0, 0, 0, 0, 0);
    ShowFolder();
    m_lstFolders.AddString(kParentEntry);
    FillLists();
    AfxGetApp()->EndWaitCursor();
    return TRUE;
}

void myfiledlg::ShowFolder() {
    SetEditText(m_edtFolder, m_pFolder);
}

void myfiledlg::FillLists() {
    const std::wstring folder = m_pFolder;
    ForEachEntry(JoinPath(folder, L"*.*"), true, [&](const wchar_t* name) {
        m_lstFolders.AddString((std::wstring(name) + L" <DIR>").c_str());
    });
    ForEachEntry(JoinPath(folder, L"*.wav"), false,
                 [&](const wchar_t* name) { m_lstFiles.AddString(name); });
}

void myfiledlg::OnFolderChange() {
    const int selected = m_lstFolders.GetCurSel();
    if (selected < 0) return;
    CString entry;
    m_lstFolders.GetText(selected, entry);
    std::wstring name = static_cast<LPCTSTR>(entry);
    if (name.size() < kDirSuffixChars) return;
    name.resize(name.size() - kDirSuffixChars);

    AfxGetApp()->BeginWaitCursor();
    Sleep(kFolderPauseMs);
    const std::wstring next = name == L".." ? ParentFolder(m_pFolder) : JoinPath(m_pFolder, name);
    // A folder deeper than the record can hold is not entered.
    if (next.size() < static_cast<size_t>(kSoundFolderChars)) std::wcscpy(m_pFolder, next.c_str());
    ShowFolder();
    m_lstFolders.ResetContent();
    m_lstFiles.ResetContent();
    if (std::wcscmp(m_pFolder, L"/") != 0) m_lstFolders.AddString(kParentEntry);
    FillLists();
    AfxGetApp()->EndWaitCursor();
}

bool myfiledlg::SelectedFile(std::wstring& path) {
    const int selected = m_lstFiles.GetCurSel();
    if (selected < 0) return false;
    CString name;
    m_lstFiles.GetText(selected, name);
    path = JoinPath(m_pFolder, static_cast<LPCTSTR>(name));
    return true;
}

void myfiledlg::OnPlay() {
    std::wstring path;
    if (!SelectedFile(path)) path = m_pPath;
    if (!sndPlaySound(path.c_str(), SND_ASYNC | SND_NOSTOP)) sndPlaySound(nullptr, SND_ASYNC);
}

void myfiledlg::OnOK() {
    std::wstring path;
    if (SelectedFile(path)) {
        // A path that the record cannot hold whole is refused, never cut.
        if (path.size() >= static_cast<size_t>(kAlarmFileChars)) {
            AfxMessageBox(kPathTooLong, MB_OK | MB_ICONEXCLAMATION);
            return;
        }
        std::wcscpy(m_pPath, path.c_str());
        SaveSettings(8);
    }
    CDialog::OnOK();
}
