// The stopwatch screen's timing: Start, Stop, Reset and the ten-a-second update.
#include "app/AppGlobals.h"
#include "app/RunState.h"
#include "app/Settings.h"
#include "platform/kernel/Clock.h"
#include "platform/toolkit/Afx.h"
#include "stopwatch/StopwatchMath.h"
#include "stopwatch/StopwatchResume.h"
#include "stopwatch/StopwatchWiring.h"
#include "stopwatch/TimingThread.h"
#include "stopwatch/stopwatchDlg.h"

namespace {

int64_t ReadingMs(const StopwatchState& sw) {
    return ((int64_t{sw.nHrs} * 60 + sw.nMin) * 60 + sw.nSecs) * 1000 + sw.nTenthSecs;
}

void SetReading(StopwatchState& sw, int64_t ms) {
    sw.nTenthSecs = static_cast<int>(ms % 1000);
    sw.nSecs = static_cast<int>(ms / 1000 % 60);
    sw.nMin = static_cast<int>(ms / 60000 % 60);
    sw.nHrs = static_cast<int>(ms / 3600000);
}

}  // namespace

void stopwatchDlg::OnStartStopwatch1() {
    StartStop(1);
}
void stopwatchDlg::OnStartStopwatch2() {
    StartStop(2);
}
void stopwatchDlg::OnStartStopwatch3() {
    StartStop(3);
}
void stopwatchDlg::OnResetStopwatch1() {
    Reset(1);
}
void stopwatchDlg::OnResetStopwatch2() {
    Reset(2);
}
void stopwatchDlg::OnResetStopwatch3() {
    Reset(3);
}

// The same button starts and stops, so bRunning alone decides which one a press means.
void stopwatchDlg::StartStop(int n) {
    if (Stopwatch(n).bRunning)
        Stop(n);
    else
        Start(n);
}

void stopwatchDlg::Start(int n) {
    StopwatchState& sw = Stopwatch(n);
    const StopwatchWiring& w = kStopwatchWiring[n - 1];
    // Stopwatch 3 cannot run while only two rows are shown.
    if (n == 3 && g_nRows < 3) return;
    SetDlgItemText(w.start, L"Stop");
    BeginRun(sw, GetTickCount(), WallMilliseconds());
    sw.bRunning = true;
    SetRowButtons(n);
    FocusStart(w.start);
    InvalidateDigits(n);
    HWND target = AfxGetMainWnd() ? AfxGetMainWnd()->GetSafeHwnd() : nullptr;
    if (!StartTimingThread(sw, n, target, timer_thread_priority)) {
        // Without its thread the stopwatch would show "Stop" and never move.
        sw.bRunning = false;
        SetDlgItemText(w.start, L"Start");
        SetRowButtons(n);
        AfxMessageBox(L"The stopwatch could not be started.", MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    // What a start after an end other than Exit needs to go on from here.
    SaveSettings(w.group);
    StoreStopwatchRun(n, {true, WallMilliseconds()});
}

// Stopwatches that ran when the program last ended other than by Exit go on as if it had run
// on, or stand at the cap they reached meanwhile.
void stopwatchDlg::ResumeStopwatches() {
    for (int n = 1; n <= kStopwatchCount; ++n) {
        const StopwatchRun run = LoadStopwatchRun(n);
        if (!run.running) continue;
        StopwatchState& sw = Stopwatch(n);
        const ResumedReading resumed =
            ResumeReading(ReadingMs(sw), run.startedAtMs, WallMilliseconds());
        SetReading(sw, resumed.readingMs);
        InvalidateDigits(n);
        SetTenths(n, static_cast<wchar_t>(L'0' + sw.nTenthSecs / 100));
        if (resumed.running) Start(n);
        if (sw.bRunning) continue;
        SaveSettings(kStopwatchWiring[n - 1].group);
        StoreStopwatchRun(n, {});
    }
}

// Only while the screen is in front: an application button pressed on another screen must not
// bring the stopwatches forward.
void stopwatchDlg::FocusStart(int id) {
    CWnd* start = GetDlgItem(id);
    if (start && GetActiveWindow() == this) start->SetFocus();
}

void stopwatchDlg::Stop(int n) {
    StopwatchState& sw = Stopwatch(n);
    const StopwatchWiring& w = kStopwatchWiring[n - 1];
    if (n == 1) m_beep.End();
    // The reading of the moment of the press, as a lap taken then would say.
    TakeReading(n);
    StopTimingThread(sw);
    sw.bRunning = false;
    // The reading is stored now, so that a stopped stopwatch survives any end of the program.
    SaveSettings(w.group);
    StoreStopwatchRun(n, {});
    SetDlgItemText(w.start, L"Start");
    SetRowButtons(n);
    FocusStart(w.start);
}

// Clears the time and the lap count but touches neither bRunning nor the timing thread.
void stopwatchDlg::Reset(int n) {
    StopwatchState& sw = Stopwatch(n);
    sw.nHrs = sw.nMin = sw.nSecs = sw.nTenthSecs = 0;
    // Comes after the time fields are zeroed, so the save sees the zeros.
    SaveSettings(kStopwatchWiring[n - 1].group);
    sw.nLapCount = 0;
    // If stopwatch 1 is reset while 2 still has laps, the whole list stays, lines of 1 included.
    // Resetting 2 afterwards empties it, provided 3 has none.
    bool othersHaveLaps = false;
    for (int other = 1; other <= kStopwatchCount; ++other)
        if (other != n && Stopwatch(other).nLapCount != 0) othersHaveLaps = true;
    if (!othersHaveLaps) EmptyLapList();
    // The large digits are painted from the state and only need invalidating; the tenths are a
    // separate control and need new text.
    InvalidateDigits(n);
    SetTenths(n, L'0');
}

void stopwatchDlg::UpdateStopwatch(int n) {
    // An update posted before a Stop still arrives; the reading was taken at the Stop.
    if (!Stopwatch(n).bRunning) return;
    if (TakeReading(n)) Stop(n);
    // The stopwatches' updates come at the same grid point: the last one of them paints what all
    // changed, in one pass. Whatever is still invalid is painted before the thread sleeps anyway.
    if (!HIWORD(GetQueueStatus(QS_POSTMESSAGE))) UpdateWindow();
}

bool stopwatchDlg::TakeReading(int n) {
    StopwatchState& sw = Stopwatch(n);
    const int oldHrs = sw.nHrs, oldMin = sw.nMin, oldSecs = sw.nSecs;
    const StopwatchStep step = UpdateStopwatchValues(sw, GetTickCount(), WallMilliseconds());
    if (step.tenthsText) SetTenths(n, *step.tenthsText);
    InvalidateChangedDigits(n, oldHrs, oldMin, oldSecs);
    return step.capped;
}

void stopwatchDlg::InvalidateChangedDigits(int n, int oldHrs, int oldMin, int oldSecs) {
    const StopwatchState& sw = Stopwatch(n);
    // A bit mask indexed by cell: bit 3 set means that cell 3 needs repainting.
    const unsigned cells =
        ChangedStopwatchDigits(oldHrs, oldMin, oldSecs, sw.nHrs, sw.nMin, sw.nSecs);
    for (int cell : kStopwatchDigitCells) {
        if (!(cells & (1u << cell))) continue;
        const RECT rc = StopwatchCell(n - 1, cell);
        InvalidateRect(&rc, TRUE);
    }
}

void stopwatchDlg::InvalidateDigits(int n) {
    for (int cell : kStopwatchDigitCells) {
        const RECT rc = StopwatchCell(n - 1, cell);
        InvalidateRect(&rc, TRUE);
    }
}

void stopwatchDlg::SetTenths(int n, wchar_t digit) {
    CStatic& field = m_tenths[n - 1];
    // Without a window behind the control there is nothing to read or write.
    if (!field.GetSafeHwnd()) return;
    wchar_t shown[4] = {};
    field.GetWindowText(shown, 4);
    // Skipping an unchanged digit avoids a needless redraw. The second test keeps a longer text
    // such as "10" from passing for "1".
    if (shown[0] == digit && shown[1] == L'\0') return;
    const wchar_t text[2] = {digit, L'\0'};
    field.SetWindowText(text);
}
