// The next-appointments box of the clock screen: each refresh logs on to the calendar, asks for
// today's and later appointments that are not all-day events, and lists the next ones.
#include <string>

#include "app/ProcessValues.h"
#include "app/Settings.h"
#include "clock/AppointmentLines.h"
#include "clock/clockDlg.h"
#include "platform/kernel/Clock.h"
#include "platform/pim/PocketOutlook.h"
#include "platform/toolkit/CComPtr.h"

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
    m_iFirstNonZeroAppt = 0;
    m_iFirstZeroLenAppt = 0;
    m_bLoggedOn = m_pOutlookApp && SUCCEEDED(m_pOutlookApp->Logon(0));
    m_cbAppointments.ResetContent();
    if (!m_bLoggedOn) return;

    CComPtr<IFolder> folder;
    CComPtr<IPOutlookItemCollection> items;
    if (SUCCEEDED(m_pOutlookApp->GetDefaultFolder(olFolderCalendar, &folder)) && folder &&
        SUCCEEDED(folder->get_Items(&items)) && items) {
        if (bClkRecurringAppts) items->put_IncludeRecurrences(VARIANT_TRUE);
        const CComBSTR restriction(TodaysRestriction().c_str());
        CComPtr<IAppointment> item;
        if (items->Find(restriction, &item) == S_OK && item) {
            CAppointmentLines lines({iNumAppts, bClkInclZeroLenAppts, bClkFirstNonZeroAppt});
            while (item) {
                DATE date = 0;
                long minutes = 0;
                CComBSTR subject;
                SYSTEMTIME start, now;
                if (item->get_Start(&date) != S_OK || !VariantTimeToSystemTime(date, &start)) break;
                GetLocalTime(&now);
                item->get_Duration(&minutes);
                item->get_Subject(&subject);
                const bool more =
                    lines.Add(start, now, minutes,
                              std::wstring(subject.m_str ? subject.m_str : L"", subject.Length()));
                if (!more || items->FindNext(&item) != S_OK) break;
            }
            for (const std::wstring& line : lines.Lines()) m_cbAppointments.AddString(line.c_str());
            m_iFirstNonZeroAppt = lines.FirstNonZero();
            m_iFirstZeroLenAppt = lines.FirstZeroLen();
            m_cbAppointments.SetCurSel(lines.Selection());
        }
    }
    m_pOutlookApp->Logoff();
}

void clockDlg::RefreshIfMissed() {
    if (m_bRefreshMissed && bClkShowNextAppt) LoadAppointments();
}

void clockDlg::AdvanceRefreshSchedule() {
    if (g_nRefreshTick >= iRefreshTime && iRefreshTime != 0) {
        g_nRefreshTick = 1;
        LoadAppointments();
    } else {
        ++g_nRefreshTick;
    }
}
