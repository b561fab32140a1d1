/*
 * Clicks change only memory, so OK writes the stored groups out and Cancel has just the memory to
 * undo, while a picked colour goes straight to the key outside both paths.
 */
#include "app/SettingsDialog.h"

#include "controls/ColourMessages.h"

namespace {

COLORREF ColourInForce(ScreenColour screen) {
    // Indexed by the enum's value, so the order must follow ScreenColour: Clock is 2 and picks
    // ClockColour.
    static constexpr COLORREF (*kColours[])() = {TimerColour, StopwatchColour, ClockColour};
    return kColours[static_cast<int>(screen)]();
}

}  // namespace

BEGIN_MESSAGE_MAP(SettingsDialog, CDialog)
ON_MESSAGE(CPN_SELENDOK, OnColourChosen)
END_MESSAGE_MAP()

SettingsDialog::SettingsDialog(UINT templateId, CWnd* parent, int colourId, ScreenColour screen,
                               std::span<const SettingsGroup> storedGroups)
    : CDialog(templateId, parent),
      m_colourId(colourId),
      m_screen(screen),
      m_storedGroups(storedGroups) {}

void SettingsDialog::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, m_colourId, m_btnColour);
}

BOOL SettingsDialog::OnInitDialog() {
    // The base call runs DoDataExchange, which attaches the picker used below.
    CDialog::OnInitDialog();
    // Not possible in the constructor, where the derived class's TakeSnapshot cannot be reached
    // yet.
    m_before = TakeSnapshot();
    m_btnColour.SetPickedColour(ColourInForce(m_screen));
    return TRUE;
}

bool SettingsDialog::Checked(int id) const {
    return IsDlgButtonChecked(id) == BST_CHECKED;
}

void SettingsDialog::Check(int id, bool checked) {
    CheckDlgButton(id, checked ? BST_CHECKED : BST_UNCHECKED);
}

void SettingsDialog::Enable(std::span<const int> ids, bool enable) {
    for (int id : ids)
        if (CWnd* control = GetDlgItem(id)) control->EnableWindow(enable);
}

LRESULT SettingsDialog::OnColourChosen(WPARAM, LPARAM) {
    const COLORREF stored = StorePickedColour(m_screen, m_btnColour.GetPickedColour());
    // "Automatic" comes back as the screen's default colour, so the button shows the result, not
    // the pick.
    m_btnColour.SetPickedColour(stored);
    return 1;
}

void SettingsDialog::OnOK() {
    // The span is only a view: the array behind it must outlive the dialog.
    for (SettingsGroup group : m_storedGroups) SaveSettings(group);
    CDialog::OnOK();
}

// Leaving without OK keeps nothing but the picked colour, which was stored when picked.
void SettingsDialog::OnCancel() {
    RestoreSettings();
    CDialog::OnCancel();
}

void SettingsDialog::RestoreSettings() {
    m_before.Restore();
}
