#include "dialogs/settingsHardButtonsDlg.h"

#include "app/HardwareButtons.h"
#include "app/SoftKeyBar.h"
#include "res/resource.h"

namespace {

const wchar_t* const kItems[] = {L"None",     L"Button 1", L"Button 2", L"Button 3",
                                 L"Button 4", L"Button 5", L"Button 6"};

struct Binding {
    int comboId;
    int* assignment;
};
const Binding kBindings[] = {
    {IDC_BS_TIMER1, &nBtnStartStopTimer1},
    {IDC_BS_STOPWATCH1, &nBtnStartStopwatch1},
    {IDC_BS_LAP1, &nBtnLapStopwatch1},
};

}  // namespace

BEGIN_MESSAGE_MAP(settingsHardButtonsDlg, CDialog)
ON_COMMAND(IDC_BS_DISABLE_ALL, OnDisableAll)
ON_COMMAND(IDC_BS_APPLY, OnApply)
END_MESSAGE_MAP()

settingsHardButtonsDlg::settingsHardButtonsDlg(CWnd* parent)
    : CDialog(IDD_BUTTON_SETTINGS, parent) {}

BOOL settingsHardButtonsDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    for (const Binding& b : kBindings)
        for (const wchar_t* item : kItems)
            SendDlgItemMessage(b.comboId, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item));
    for (const Binding& b : kBindings)
        SendDlgItemMessage(b.comboId, CB_SETCURSEL, static_cast<WPARAM>(*b.assignment), 0);

    // Enter applies, as the right soft key does; the navigation bar's "ok" closes.
    SendMessage(DM_SETDEFID, IDC_BS_APPLY, 0);

    // Without the bar the dialog's own two buttons stand in for the soft keys.
    if (!CreateSoftKeyBar(m_hWnd, IDR_BUTTONS_BAR)) return TRUE;
    // The soft keys stand in for the dialog's own two buttons.
    for (int id : {IDC_BS_APPLY, IDC_BS_DISABLE_ALL})
        if (CWnd* button = GetDlgItem(id)) button->ShowWindow(SW_HIDE);
    return TRUE;
}

// A box whose field holds no item counts as "None".
int settingsHardButtonsDlg::Selected(int comboId) const {
    const int index = static_cast<int>(SendDlgItemMessage(comboId, CB_GETCURSEL, 0, 0));
    return index < 0 ? 0 : index;
}

void settingsHardButtonsDlg::SelectAll(int button) {
    for (const Binding& b : kBindings)
        SendDlgItemMessage(b.comboId, CB_SETCURSEL, static_cast<WPARAM>(button), 0);
}

void settingsHardButtonsDlg::OnApply() {
    for (const Binding& b : kBindings) *b.assignment = Selected(b.comboId);
    if (!ButtonsConflict(nBtnStartStopTimer1, nBtnStartStopwatch1, nBtnLapStopwatch1)) return;
    AfxMessageBox(L"No two actions can use the same button.  Please reassign buttons.", MB_OK);
    for (const Binding& b : kBindings) *b.assignment = 0;
    SelectAll(0);
}

void settingsHardButtonsDlg::OnDisableAll() {
    SelectAll(0);
    OnApply();
}
