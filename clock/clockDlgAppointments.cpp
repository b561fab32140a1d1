// The next-appointments box of the clock screen. Until the calendar is wired in, the box stays
// empty and the schedule only counts.
#include "app/Settings.h"
#include "clock/clockDlg.h"

int g_nRefreshTick = 1;

void clockDlg::LoadAppointments() {}

void clockDlg::AdvanceRefreshSchedule() {
    if (g_nRefreshTick >= iRefreshTime && iRefreshTime != 0) {
        g_nRefreshTick = 1;
        LoadAppointments();
    } else {
        ++g_nRefreshTick;
    }
}
