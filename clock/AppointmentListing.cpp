/*
 * Runs one calendar query between logon and logoff and copies the outcome into a plain answer.
 * Each item the restriction finds goes to a CAppointmentLines, which decides whether it gets a
 * line and when the listing is full. A failure before the first match leaves `listed` false.
 */
#include "clock/AppointmentListing.h"

#include "platform/kernel/Clock.h"
#include "platform/toolkit/CComPtr.h"

AppointmentAnswer ListAppointments(IPOutlookApp& app, const AppointmentQuery& query) {
    AppointmentAnswer answer;
    answer.loggedOn = SUCCEEDED(app.Logon(0));
    if (!answer.loggedOn) return answer;
    CComPtr<IFolder> folder;
    CComPtr<IPOutlookItemCollection> items;
    if (SUCCEEDED(app.GetDefaultFolder(olFolderCalendar, &folder)) && folder &&
        SUCCEEDED(folder->get_Items(&items)) && items) {
        // Must precede Find, since it decides which items the search sees.
        if (query.recurring) items->put_IncludeRecurrences(VARIANT_TRUE);
        const CComBSTR restriction(query.restriction.c_str());
        CComPtr<IAppointment> item;
        if (items->Find(restriction, &item) == S_OK && item) {
            CAppointmentLines lines(query.options);
            while (item) {
                DATE date = 0;
                long minutes = 0;
                CComBSTR subject;
                SYSTEMTIME start, now;
                // An unreadable start ends the listing, but the lines gathered so far are kept.
                if (item->get_Start(&date) != S_OK || !VariantTimeToSystemTime(date, &start)) break;
                GetLocalTime(&now);
                item->get_Duration(&minutes);
                item->get_Subject(&subject);
                // A null subject becomes an empty string, which Add passes over without a line.
                const bool more =
                    lines.Add(start, now, minutes,
                              std::wstring(subject.m_str ? subject.m_str : L"", subject.Length()));
                if (!more || items->FindNext(&item) != S_OK) break;
            }
            // Set even when Add left out every item, so `lines` can be empty here.
            answer.listed = true;
            answer.lines = lines.Lines();
            answer.firstNonZero = lines.FirstNonZero();
            answer.firstZeroLen = lines.FirstZeroLen();
            answer.selection = lines.Selection();
        }
    }
    app.Logoff();
    return answer;
}
