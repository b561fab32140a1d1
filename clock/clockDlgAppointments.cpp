// The next-appointments box of the clock screen: each refresh asks the appointment reader for
// today's and later appointments that are not all-day events, and the box shows the lines when
// they come. The box keeps its lines until then, so a refresh never shows an empty box between.
#include <string>

#include "app/AppGlobals.h"
#include "app/ProcessValues.h"
#include "app/ScreenMessage.h"
#include "app/Settings.h"
#include "clock/AppointmentReader.h"
#include "clock/clockDlg.h"
#include "platform/kernel/Clock.h"

int g_nRefreshTick = 1;

// Each run of the application starts from these.
static const bool kProcessValuesKept = process_values::Keep(g_nRefreshTick);

namespace {

// From midnight today, local time: ([AllDayEvent] = false and [Start] >= "M/D/YYYY").
std::wstring TodaysRestriction() {
    SYSTEMTIME today;
    GetLocalTime(&today);
    wchar_t date[32];
    std::swprintf(date, 32, L"\"%d/%d/%d\"", today.wMonth, today.wDay, today.wYear);
    return std::wstring(L"(") + L"( [AllDayEvent] = false and [Start] >= " + date + L"))";
}

}  // namespace

void clockDlg::LoadAppointments() {
    // A screen behind others has nothing to show; it catches up when it comes to the front, so
    // that the box never shows an empty or old list for a whole refresh period.
    m_bRefreshMissed = GetForegroundWindow() != this;
    if (m_bRefreshMissed) return;
    if (!m_pOutlookApp) {
        FillAppointments(AppointmentAnswer{});  // as a failed log-on
        return;
    }
    if (!m_reader) {
        CWnd* main = AfxGetMainWnd();
        m_reader = std::make_unique<CAppointmentReader>(
            m_pOutlookApp, main ? main->GetSafeHwnd() : GetSafeHwnd(), kScreenAppointmentsRead);
    }
    m_nAppointmentsAsked =
        m_reader->Ask({{iNumAppts, bClkInclZeroLenAppts != 0, bClkFirstNonZeroAppt != 0},
                       bClkRecurringAppts != 0,
                       TodaysRestriction()});
}

void clockDlg::OnAppointmentsRead() {
    std::optional<AppointmentAnswer> answer = m_reader ? m_reader->TakeAnswer() : std::nullopt;
    if (!answer) return;
    m_nAppointmentsAnswered = answer->number;
    FillAppointments(*answer);
}

void clockDlg::FillAppointments(const AppointmentAnswer& answer) {
    m_bLoggedOn = answer.loggedOn;
    m_iFirstNonZeroAppt = answer.firstNonZero;
    m_iFirstZeroLenAppt = answer.firstZeroLen;
    m_cbAppointments.ResetContent();
    if (!answer.listed) return;
    for (const std::wstring& line : answer.lines) m_cbAppointments.AddString(line.c_str());
    m_cbAppointments.SetCurSel(answer.selection);
}

void clockDlg::RefreshIfMissed() {
    if (m_bRefreshMissed && bClkShowNextAppt) LoadAppointments();
}

void clockDlg::AdvanceRefreshSchedule() {
    if (g_nRefreshTick >= iRefreshTime && iRefreshTime != 0) {
        g_nRefreshTick = 1;
        LoadAppointments();
    } else if (g_nRefreshTick < kRefreshAtNextTick) {
        ++g_nRefreshTick;
    }
}
