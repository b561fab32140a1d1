// The stopwatch screen's application buttons: start/stop and lap of stopwatch 1.
#include "app/HardwareButtons.h"
#include "stopwatch/StopwatchWiring.h"
#include "stopwatch/stopwatchDlg.h"

// Takes the buttons of the two stopwatch actions over from the timers screen, which took every
// assigned button first; the screen asks for this when it is created, too, so that assignments
// made before it existed hold.
void stopwatchDlg::TakeStopwatchButtons() {
    TakeButtons(m_hWnd, {nBtnLapStopwatch1, nBtnStartStopwatch1}, false);
}

LRESULT stopwatchDlg::OnHotKeyPressed(WPARAM, LPARAM lParam) {
    if (const auto key = m_hotKeyPress.ReleasedKey(lParam)) OnKeyUp(*key);
    return 0;
}

// A lap only while stopwatch 1 runs; then, independently, start or stop.
void stopwatchDlg::OnKeyUp(UINT key) {
    if (nBtnLapStopwatch1 != 0 && key == ButtonKey(nBtnLapStopwatch1) && Stopwatch(1).bRunning)
        OnLapStopwatch1();
    if (nBtnStartStopwatch1 != 0 && key == ButtonKey(nBtnStartStopwatch1)) OnStartStopwatch1();
    Default();
}
