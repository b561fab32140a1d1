/*
 * Each control of the clock dialog is tied to a setting in memory: OnInitDialog fills the controls
 * from the settings, and the click and selection handlers write a change back at once, before OK.
 * The two clocks and the appointments box depend on each other, so their handlers read the state
 * of the others before they store anything. SetDigital and SetAnalog keep a clock's flag, check
 * mark and dependent controls in step. The two drop-down boxes translate between item positions
 * and values through the arrays below.
 */
#include "clock/settingsClockDlg.h"

#include <span>

#include "app/Settings.h"
#include "clock/clockDlg.h"
#include "res/resource.h"

namespace {

// The value behind each item of the two boxes, in the order of their items.
constexpr int kApptCounts[] = {1, 5, 10, 15, 20};
// The position is what the box reports, so these must stay in step with the items in the dialog
// resource: item 3 stores 60.
constexpr int kRefreshSeconds[] = {0, 10, 30, 60, 180, 300, 1800, 3600};

// The groups OK stores: the 24-hour and start-up flags, then the clock options.
constexpr SettingsGroup kStoredGroups[] = {SettingsGroup::ClockFlags, SettingsGroup::ClockOptions};

// The controls that work only while their clock or the appointments box is on.
constexpr int kDigitalOptions[] = {IDC_CS_24HOUR};
constexpr int kAnalogOptions[] = {IDC_CS_SECOND_HAND, IDC_CS_SILVER, IDC_CS_BLUE};
constexpr int kApptOptions[] = {IDC_CS_RECURRING, IDC_CS_FIRST_NONZERO, IDC_CS_ZERO_LENGTH,
                                IDC_CS_NUM_APPTS, IDC_CS_REFRESH_TIME};

const wchar_t kShowNextRefused[] =
    L"Can't use 'Show next appointment' option when both 'Digital clock' and 'Analog clock' are "
    L"selected";

// Turns a stored value into its item position: 30 among the refresh times gives 2, while 45 gives
// -1, which CB_SETCURSEL takes as no selection.
int IndexOf(std::span<const int> values, int value) {
    for (size_t i = 0; i < values.size(); ++i)
        if (values[i] == value) return static_cast<int>(i);
    return -1;
}

}  // namespace

BEGIN_MESSAGE_MAP(settingsClockDlg, SettingsDialog)
ON_BN_CLICKED(IDC_CS_24HOUR, On24Hour)
ON_BN_CLICKED(IDC_CS_STARTUP, OnStartup)
ON_BN_CLICKED(IDC_CS_SECOND_HAND, OnSecondHand)
ON_BN_CLICKED(IDC_CS_RECURRING, OnRecurring)
ON_BN_CLICKED(IDC_CS_FIRST_NONZERO, OnFirstNonZero)
ON_BN_CLICKED(IDC_CS_ZERO_LENGTH, OnZeroLength)
ON_BN_CLICKED(IDC_CS_SILVER, OnSilver)
ON_BN_CLICKED(IDC_CS_BLUE, OnBlue)
ON_BN_CLICKED(IDC_CS_ANALOG, OnAnalogClock)
ON_BN_CLICKED(IDC_CS_DIGITAL, OnDigitalClock)
ON_BN_CLICKED(IDC_CS_SHOW_NEXT, OnShowNext)
ON_CBN_SELCHANGE(IDC_CS_NUM_APPTS, OnNumApptsChange)
ON_CBN_SELCHANGE(IDC_CS_REFRESH_TIME, OnRefreshTimeChange)
END_MESSAGE_MAP()

settingsClockDlg::settingsClockDlg(CWnd* parent)
    : SettingsDialog(IDD_CLOCK_SETTINGS, parent, IDC_CS_COLOR, ScreenColour::Clock, kStoredGroups) {
}

// Names by address the twelve settings that the handlers below write, flags first and numbers
// second. A setting that gains a handler belongs here too. The refresh tick that OnShowNext sets
// is not part of it.
SettingsSnapshot settingsClockDlg::TakeSnapshot() const {
    return SettingsSnapshot(
        {&b24HourClk, &bClkStartup, &bClkFirstNonZeroAppt, &bClkInclZeroLenAppts,
         &bClkRecurringAppts, &bClkShowNextAppt, &bClkAnalogClock, &bClkDigitalClock,
         &bClkFaceSilver, &bClkShow2ndHand},
        {&iNumAppts, &iRefreshTime});
}

BOOL settingsClockDlg::OnInitDialog() {
    SettingsDialog::OnInitDialog();
    Check(IDC_CS_24HOUR, b24HourClk);
    Enable(kDigitalOptions, bClkDigitalClock);
    // A value the list does not offer leaves its box without a selection.
    SendDlgItemMessage(IDC_CS_REFRESH_TIME, CB_SETCURSEL,
                       static_cast<WPARAM>(IndexOf(kRefreshSeconds, iRefreshTime)), 0);
    SendDlgItemMessage(IDC_CS_NUM_APPTS, CB_SETCURSEL,
                       static_cast<WPARAM>(IndexOf(kApptCounts, iNumAppts)), 0);
    Check(IDC_CS_STARTUP, bClkStartup);
    Check(IDC_CS_ANALOG, bClkAnalogClock);
    Check(IDC_CS_SILVER, bClkFaceSilver);
    // One flag drives both face buttons, so blue is shown as the opposite of silver.
    Check(IDC_CS_BLUE, !bClkFaceSilver);
    Check(IDC_CS_RECURRING, bClkRecurringAppts);
    Check(IDC_CS_FIRST_NONZERO, bClkFirstNonZeroAppt);
    Check(IDC_CS_ZERO_LENGTH, bClkInclZeroLenAppts);
    Check(IDC_CS_SECOND_HAND, bClkShow2ndHand);
    Check(IDC_CS_SHOW_NEXT, bClkShowNextAppt);
    // The dependent controls follow the stored flags here, as they later follow the clicks in
    // SetAnalog and OnShowNext.
    Enable(kAnalogOptions, bClkAnalogClock);
    Enable(kApptOptions, bClkShowNextAppt);
    Check(IDC_CS_DIGITAL, bClkDigitalClock);
    return TRUE;
}

// Copies the state the box shows instead of flipping the setting, so the two cannot drift apart.
void settingsClockDlg::TakeCheck(int id, bool* setting) {
    *setting = Checked(id);
}

void settingsClockDlg::On24Hour() {
    TakeCheck(IDC_CS_24HOUR, &b24HourClk);
}
void settingsClockDlg::OnStartup() {
    TakeCheck(IDC_CS_STARTUP, &bClkStartup);
}
void settingsClockDlg::OnSecondHand() {
    TakeCheck(IDC_CS_SECOND_HAND, &bClkShow2ndHand);
}
void settingsClockDlg::OnRecurring() {
    TakeCheck(IDC_CS_RECURRING, &bClkRecurringAppts);
}
void settingsClockDlg::OnFirstNonZero() {
    TakeCheck(IDC_CS_FIRST_NONZERO, &bClkFirstNonZeroAppt);
}
void settingsClockDlg::OnZeroLength() {
    TakeCheck(IDC_CS_ZERO_LENGTH, &bClkInclZeroLenAppts);
}
void settingsClockDlg::OnSilver() {
    TakeCheck(IDC_CS_SILVER, &bClkFaceSilver);
}
// Writes the same flag as OnSilver, inverted, since blue has no setting of its own.
void settingsClockDlg::OnBlue() {
    bClkFaceSilver = !Checked(IDC_CS_BLUE);
}

// The two clocks: at least one is always on, and with the appointments box only one.
void settingsClockDlg::SetDigital(bool on) {
    // Neither setter looks at the other clock; the click handlers must keep the rule about the
    // pair.
    bClkDigitalClock = on;
    Check(IDC_CS_DIGITAL, on);
    Enable(kDigitalOptions, on);
}

void settingsClockDlg::SetAnalog(bool on) {
    bClkAnalogClock = on;
    Check(IDC_CS_ANALOG, on);
    Enable(kAnalogOptions, on);
}

void settingsClockDlg::OnAnalogClock() {
    const bool on = Checked(IDC_CS_ANALOG);
    // With the appointments box on there is room for one clock, so the newly chosen one replaces
    // the other.
    if (on && bClkShowNextAppt && bClkDigitalClock) SetDigital(false);
    // Clearing the last clock brings up the other: with only the analog clock on, clearing it
    // turns the digital one on and then the analog one off.
    if (!on && !bClkDigitalClock) SetDigital(true);
    SetAnalog(on);
}

// Mirror image of OnAnalogClock; a change to the rule has to be made in both.
void settingsClockDlg::OnDigitalClock() {
    const bool on = Checked(IDC_CS_DIGITAL);
    if (on && bClkShowNextAppt && bClkAnalogClock) SetAnalog(false);
    if (!on && !bClkAnalogClock) SetAnalog(true);
    SetDigital(on);
}

void settingsClockDlg::OnShowNext() {
    // The appointments are read again at the next tick (1 would be a whole period from now).
    g_nRefreshTick = kRefreshAtNextTick;
    const bool on = Checked(IDC_CS_SHOW_NEXT);
    // With both clocks on the request is refused, not settled by dropping a clock. The check mark
    // is removed before the message appears, and the flag and the appointment controls stay as
    // they were.
    if (on && bClkDigitalClock && bClkAnalogClock) {
        Check(IDC_CS_SHOW_NEXT, false);
        AfxMessageBox(kShowNextRefused, MB_OK);
        return;
    }
    bClkShowNextAppt = on;
    Enable(kApptOptions, on);
}

void settingsClockDlg::OnNumApptsChange() {
    const int index = static_cast<int>(SendDlgItemMessage(IDC_CS_NUM_APPTS, CB_GETCURSEL, 0, 0));
    // CB_GETCURSEL gives -1 when nothing is selected; the range test then leaves the stored number
    // alone. Item 2 stores 10.
    if (index >= 0 && index < static_cast<int>(std::size(kApptCounts)))
        iNumAppts = kApptCounts[index];
}

void settingsClockDlg::OnRefreshTimeChange() {
    const int index = static_cast<int>(SendDlgItemMessage(IDC_CS_REFRESH_TIME, CB_GETCURSEL, 0, 0));
    // The same guard keeps a refresh time that is not in the list until the user picks an item.
    if (index >= 0 && index < static_cast<int>(std::size(kRefreshSeconds)))
        iRefreshTime = kRefreshSeconds[index];
}
