#pragma once
// One refresh of the next-appointments box as the calendar's object model answers it: log on,
// the calendar folder's items (with the occurrences of recurring appointments when asked), the
// first match of the restriction and the next ones until the lines are full, log off. No
// window here: it runs on the appointment reader's thread (AppointmentReader.h).
#include <cstdint>
#include <string>
#include <vector>

#include "clock/AppointmentLines.h"
#include "platform/pim/PocketOutlook.h"

// What a refresh asks, copied from the settings on the window thread.
struct AppointmentQuery {
    AppointmentOptions options;
    bool recurring = true;     // bClkRecurringAppts
    std::wstring restriction;  // from midnight today, local time
};

struct AppointmentAnswer {
    uint64_t number = 0;  // of the question it answers
    bool loggedOn = false;
    // Whether the first search found an item: only then do the lines and the selection count.
    bool listed = false;
    std::vector<std::wstring> lines;
    int firstNonZero = 0;
    int firstZeroLen = 0;
    int selection = 0;
};

AppointmentAnswer ListAppointments(IPOutlookApp& app, const AppointmentQuery& query);
