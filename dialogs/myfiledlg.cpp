/*
 * Lets the user walk folders, hear a wave file and take it as the sound of the timer that
 * g_nSoundTarget names. The dialog works directly on that timer's own buffers: a folder change is
 * written there at once, while the sound path changes only on OK with a file selected. The target
 * must therefore be set before the dialog opens.
 */
#include "dialogs/myfiledlg.h"

#include <cwchar>

#include "app/Settings.h"
#include "dialogs/FolderLists.h"
#include "dialogs/SoundPath.h"
#include "platform/kernel/Clock.h"
#include "platform/kernel/Sound.h"
#include "res/resource.h"
#include "timers/TimerState.h"

namespace {

constexpr DWORD kFolderPauseMs = 700;
constexpr const wchar_t* kPathTooLong =
    L"The path of this sound file is too long to be kept. Please choose a file with a shorter "
    L"path.";

}  // namespace

BEGIN_MESSAGE_MAP(myfiledlg, CDialog)
ON_LBN_SELCHANGE(IDC_FOLDER_LIST, OnFolderChange)
ON_BN_CLICKED(IDC_SOUND_PLAY, OnPlay)
END_MESSAGE_MAP()

myfiledlg::myfiledlg(CWnd* parent)
    : CDialog(IDD_SOUND_FILE, parent), m_lists(m_lstFolders, m_lstFiles, L"wav") {}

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
    // The target counts from 1, so 2 means g_aTimers[1]. With 0 or a number out of range the
    // dialog closes as cancelled, before the two buffer pointers are set.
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
    SetAccessibleName(m_btnPlay.m_hWnd, L"Play or stop the sound");
    // The folder box has no label on this chooser.
    SetAccessibleName(m_edtFolder.m_hWnd, L"Folder");
    SetEditText(m_edtFolder, m_pFolder);
    m_lists.Show(m_pFolder, true);
    AfxGetApp()->EndWaitCursor();
    return TRUE;
}

void myfiledlg::OnFolderChange() {
    const std::optional<std::wstring> next = m_lists.ChosenFolder(m_pFolder);
    if (!next) return;
    AfxGetApp()->BeginWaitCursor();
    Sleep(kFolderPauseMs);
    // A folder deeper than the record can hold is not entered.
    if (next->size() < static_cast<size_t>(kSoundFolderChars))
        std::wcscpy(m_pFolder, next->c_str());
    // This also runs when the folder was refused, so the box and the lists then show the folder
    // still in force.
    SetEditText(m_edtFolder, m_pFolder);
    m_lists.Show(m_pFolder, std::wcscmp(m_pFolder, L"/") != 0);
    AfxGetApp()->EndWaitCursor();
}

bool myfiledlg::SelectedFile(std::wstring& path) {
    const std::optional<std::wstring> name = m_lists.SelectedFile();
    if (!name) return false;
    path = JoinPath(m_pFolder, *name);
    return true;
}

void myfiledlg::OnPlay() {
    std::wstring path;
    // With no file selected, the button plays the sound the timer already has.
    if (!SelectedFile(path)) path = m_pPath;
    // SND_NOSTOP makes the first call fail while a sound is playing, and the null name then stops
    // that sound, so one button both plays and stops.
    if (!sndPlaySound(path.c_str(), SND_ASYNC | SND_NOSTOP)) sndPlaySound(nullptr, SND_ASYNC);
}

void myfiledlg::OnOK() {
    std::wstring path;
    // With no file selected, OK closes the dialog, keeps the old path and stores nothing.
    if (SelectedFile(path)) {
        // A path that the record cannot hold whole is refused, never cut.
        if (path.size() >= static_cast<size_t>(kAlarmFileChars)) {
            AfxMessageBox(kPathTooLong, MB_OK | MB_ICONEXCLAMATION);
            // Returning before CDialog::OnOK keeps the chooser open for another choice.
            return;
        }
        std::wcscpy(m_pPath, path.c_str());
        SaveSettings(SettingsGroup::AlarmSounds);
    }
    CDialog::OnOK();
}
