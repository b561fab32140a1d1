/*
 * Saves or loads the timers' times, or settles where the lap times go, depending on
 * g_nFileDlgMode. The mode must be set before the dialog is constructed, because the constructor
 * picks the extension from it and OnOK later picks the action. Folder changes go straight into
 * g_szFileFolder, which outlives the dialog. Lap times are not written here: the path goes into
 * szLapFileName and a posted message asks the main window to write.
 */
#include "dialogs/saveSequenceDlg.h"

#include <cwchar>

#include "app/AppGlobals.h"
#include "app/ScreenMessage.h"
#include "dialogs/ChosenFile.h"
#include "dialogs/FileDlgMode.h"
#include "dialogs/SequenceFile.h"
#include "dialogs/SoundPath.h"
#include "res/resource.h"
#include "timers/TimerState.h"

namespace {

constexpr const wchar_t* kOverwriteQuestion = L"File already exists.  Overwrite?";
constexpr const wchar_t* kCannotOpen = L"Error: could not open file";
constexpr const wchar_t* kOutOfRange =
    L"Error: this sequence file holds a time outside 0 to 59, which the timers cannot show. "
    L"No timer was changed.";
constexpr const wchar_t* kInvalidName =
    L"Error: invalid file name. Please type a name without * or ? into the File box.";
constexpr const wchar_t* kPathTooLong = L"Error: the path of this file is too long.";

// A name the save modes can create: not empty, no wildcard (the opening pattern left as it
// was), not a folder's own entries.
bool CreatableName(const std::wstring& name) {
    // So "run1" passes, while the untouched "*.sts", an empty box and "run1/" are refused.
    return !name.empty() && name != L"." && name != L".." &&
           name.find_first_of(L"*?") == std::wstring::npos && name.back() != L'/';
}

std::wstring TextOf(const CEdit& edit) {
    CString text;
    edit.GetWindowText(text);
    return static_cast<LPCTSTR>(text);
}

}  // namespace

BEGIN_MESSAGE_MAP(saveSequenceDlg, CDialog)
ON_LBN_SELCHANGE(IDC_FOLDER_LIST, OnFolderChange)
ON_LBN_SELCHANGE(IDC_FILE_LIST, OnFileChange)
END_MESSAGE_MAP()

saveSequenceDlg::saveSequenceDlg(CWnd* parent)
    : CDialog(IDD_SEQUENCE_FILE, parent),
      m_szExtension(g_nFileDlgMode == kFileDlgSaveLaps ? L"csv" : L"sts"),
      m_lists(m_lstFolders, m_lstFiles, m_szExtension) {}

void saveSequenceDlg::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_FILE_NAME, m_edtName);
    DDX_Control(pDX, IDC_FILE_FOLDER, m_edtFolder);
    DDX_Control(pDX, IDC_FOLDER_LIST, m_lstFolders);
    DDX_Control(pDX, IDC_FILE_LIST, m_lstFiles);
}

BOOL saveSequenceDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    const size_t length = std::wcslen(g_szFileFolder);
    // "/docs/" becomes "/docs"; the length test keeps the root "/" from becoming empty.
    if (length > 1 && g_szFileFolder[length - 1] == L'/') g_szFileFolder[length - 1] = L'\0';
    SetEditText(m_edtName, (L"*." + m_szExtension).c_str());
    ShowFolder(true);
    return TRUE;
}

void saveSequenceDlg::ShowFolder(bool withParent) {
    AfxGetApp()->BeginWaitCursor();
    SetEditText(m_edtFolder, g_szFileFolder);
    m_lists.Show(g_szFileFolder, withParent);
    AfxGetApp()->EndWaitCursor();
}

void saveSequenceDlg::OnFolderChange() {
    const std::optional<std::wstring> next = m_lists.ChosenFolder(g_szFileFolder);
    if (!next) return;
    // A folder deeper than the shared folder can hold is not entered.
    if (next->size() < static_cast<size_t>(kModulePathChars))
        std::wcscpy(g_szFileFolder, next->c_str());
    // Also reached when the folder was refused, which shows the old one again. At the root the
    // list then has no parent entry.
    ShowFolder(std::wcscmp(g_szFileFolder, L"/") != 0);
}

void saveSequenceDlg::OnFileChange() {
    if (const std::optional<std::wstring> name = m_lists.SelectedFile())
        SetEditText(m_edtName, name->c_str());
}

void saveSequenceDlg::OnOK() {
    // A file saved without the chooser's extension would never be listed by it again.
    const std::wstring typed = TextOf(m_edtName);
    // When saving a sequence, "run1" becomes "run1.sts". A name that cannot be created stays as
    // typed so that the checks below still refuse it: an empty name turned into ".sts" would pass
    // them. Loading uses the name exactly as typed.
    const std::wstring name = g_nFileDlgMode == kFileDlgLoadSequence || !CreatableName(typed)
                                  ? typed
                                  : WithExtension(typed, m_szExtension);
    // The folder comes from its box, not from g_szFileFolder, so the text on the screen decides.
    const std::wstring path = JoinPath(TextOf(m_edtFolder), name);
    switch (g_nFileDlgMode) {
        case kFileDlgLoadSequence:
            LoadSequence(path);
            break;
        case kFileDlgSaveSequence:
            if (!CreatableName(name)) {
                AfxMessageBox(kInvalidName, MB_OK | MB_ICONEXCLAMATION);
                // Returning before CDialog::OnOK leaves the dialog open for another name.
                return;
            }
            SaveSequence(path);
            break;
        case kFileDlgSaveLaps:
            if (!CreatableName(name)) {
                AfxMessageBox(kInvalidName, MB_OK | MB_ICONEXCLAMATION);
                return;
            }
            ChooseLapFile(path);
            break;
        default:
            break;
    }
    // The save and load methods report their own errors and return nothing, so the dialog also
    // closes after a failed write or a declined overwrite.
    CDialog::OnOK();
}

// Returns true when writing may go on. A free path needs no question, a replaceable file needs a
// Yes, and a refused target shows the reason that LookAtTarget left in error.
bool saveSequenceDlg::Overwrite(const std::wstring& path) {
    int error = 0;
    switch (LookAtTarget(path, &error)) {
        case Existing::Nothing:
            return true;
        case Existing::Replaceable:
            return AfxMessageBox(kOverwriteQuestion, MB_YESNO | MB_ICONQUESTION) == IDYES;
        case Existing::Refused:
            break;
    }
    AfxMessageBox(WriteErrorText(path, error).c_str(), MB_OK | MB_ICONEXCLAMATION);
    return false;
}

void saveSequenceDlg::SaveSequence(const std::wstring& path) {
    if (!Overwrite(path)) return;
    std::vector<SequenceTime> times;
    // Only the timers shown are saved, so two rows give six numbers; the second test keeps the
    // index inside g_aTimers.
    for (int i = 0; i < g_nRows && i < kTimerCount; ++i)
        times.push_back({g_aTimers[i]->nHrs, g_aTimers[i]->nMin, g_aTimers[i]->nSecs});
    if (const int error = WriteWholeFile(path, FormatSequence(times)))
        AfxMessageBox(WriteErrorText(path, error).c_str(), MB_OK | MB_ICONEXCLAMATION);
}

void saveSequenceDlg::LoadSequence(const std::wstring& path) {
    std::string text;
    // The limit leaves ample room: three timers at "59 59 59 " take 27 bytes of the 100.
    if (!ReadFileStart(path, kSequenceReadBytes, &text)) {
        AfxMessageBox(kCannotOpen, MB_OK);
        return;
    }
    // With two timers shown the file is read and nothing changes.
    if (g_nRows < 3) return;
    const SequenceContent content = ParseSequence(text);
    // Checked before the first assignment, so a refused file leaves all timers as they were.
    if (content.outOfRange) {
        AfxMessageBox(kOutOfRange, MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    // The numbers run hours, minutes, seconds, timer after timer: number 5 goes to g_aTimers[1] as
    // its seconds. ParseSequence gives at most nine, which keeps i / 3 at 2 or below. A shorter
    // file changes only the leading fields and the rest keep their values.
    for (size_t i = 0; i < content.numbers.size(); ++i) {
        TimerState& timer = *g_aTimers[i / 3];
        int* fields[3] = {&timer.nHrs, &timer.nMin, &timer.nSecs};
        *fields[i % 3] = content.numbers[i];
    }
    if (CWnd* owner = GetOwner()) owner->Invalidate();
}

void saveSequenceDlg::ChooseLapFile(const std::wstring& path) {
    // The buffer holds 1024 characters with the terminator, so a path of 1023 still fits the copy
    // below.
    if (path.size() >= static_cast<size_t>(kLapFileChars)) {
        AfxMessageBox(kPathTooLong, MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    if (!Overwrite(path)) return;
    // The path must be in place before the message is posted, as the receiver reads it from this
    // global later.
    std::wcscpy(szLapFileName, path.c_str());
    if (CWnd* main = AfxGetMainWnd()) main->PostMessage(WM_SCREENMSG, kScreenWriteLapFile, 0);
}
