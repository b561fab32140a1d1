// The timers screen's digits: painting, the tap editor and the Set menus.
#include <cwchar>

#include "app/AppGlobals.h"
#include "app/RunState.h"
#include "app/Settings.h"
#include "app/VorlixDlg.h"
#include "res/resource.h"
#include "timers/TimerMath.h"

namespace {

constexpr int kDigitPoints = 24;
// First preset command of each timer's Set menu.
constexpr UINT kFirstPresetCommand[kTimerCount] = {IDM_PRESETS_TIMER1, IDM_PRESETS_TIMER2,
                                                   IDM_PRESETS_TIMER3};

LOGFONT DigitFont(int pixelsPerInch) {
    LOGFONT lf{};
    // A negative height asks GDI for a character height, without the internal leading of the cell.
    // At 96 pixels per inch, 96 * 24 / 72 gives -32; a fraction is cut off.
    lf.lfHeight = -static_cast<LONG>(pixelsPerInch * static_cast<double>(kDigitPoints) / 72.0);
    lf.lfWeight = FW_BOLD;
    std::wcscpy(lf.lfFaceName, L"Times New Roman");
    return lf;
}

}  // namespace

void CVorlixvc4Dlg::OnPaint() {
    CPaintDC dc(this);
    const LOGFONT lf = DigitFont(dc.GetDeviceCaps(LOGPIXELSY));
    CFont font;
    font.CreateFontIndirect(&lf);
    CFont* oldFont = dc.SelectObject(&font);
    dc.SetBkMode(TRANSPARENT);
    for (int i = 0; i < g_nRows; ++i) {
        const TimerState& timer = *g_aTimers[i];
        const std::wstring text = FormatTimerText(timer.nHrs, timer.nMin, timer.nSecs);
        // Each character goes into its own cell, so a tick can invalidate single digits. The
        // second test stops at the end of a text shorter than the row of cells.
        for (int cell = 0; cell < kDigitCells && cell < static_cast<int>(text.size()); ++cell) {
            RECT rc = timer.rcDigits[cell];
            dc.DrawText(&text[cell], 1, &rc, DT_CENTER);
        }
    }
    // A font must not be deleted while a DC holds it, so the old one goes back before `font` is
    // destroyed.
    dc.SelectObject(oldFont);
}

BOOL CVorlixvc4Dlg::OnEraseBkgnd(CDC* pDC) {
    // The check boxes follow a change of the timer colour; unchanged, they need no repaint.
    const COLORREF colour = TimerColour();
    for (CHMXCheckBox& box : m_chkAlarm)
        if (box.GetSafeHwnd() && box.BackgroundColour() != colour)
            box.ChangeBackgroundColour(colour);
    return CDialog::OnEraseBkgnd(pDC);
}

void CVorlixvc4Dlg::OnLButtonDown(UINT nFlags, CPoint point) {
    bool anyHeld = false;
    for (int i = 0; i < kTimerCount; ++i) {
        TimerState& timer = *g_aTimers[i];
        if (timer.Running()) continue;
        // The tap is tested against each idle timer's own row, hidden rows included; ApplyTap
        // returns a bit mask of the cells to repaint.
        InvalidateCells(timer, ApplyTap(timer, HitTest(kRowTops[i], point.x, point.y)));
        // Every tap makes each idle timer's value its set value.
        SaveSettings(TimerGroup(timer.nNumber));
        // An edited value is no longer one left by a stop, so the hold ends. The runs are stored
        // once after the loop, and only if some timer was held.
        anyHeld = anyHeld || timer.bHeld;
        timer.bHeld = false;
    }
    if (anyHeld) StoreTimerRuns();
    UpdateWindow();
    CDialog::OnLButtonDown(nFlags, point);
}

// Needs the three command ids to be consecutive, in timer order.
void CVorlixvc4Dlg::OnPrevious(UINT id) {
    const int index = static_cast<int>(id - IDM_PREVIOUS_TIMER1);
    ResetTimer(*g_aTimers[index], ResetHow::LoadSetValue);
    // "Previous" on the last shown timer restarts the sequence from the first.
    if (bSequentialTimers && index == g_nRows - 1) {
        EnableSequenceButtons(1);
        // The last timer was reset above, so with three rows this resets timers 2 and 1.
        for (int i = index - 1; i >= 0; --i) ResetTimer(*g_aTimers[i], ResetHow::LoadSetValue);
        g_nSeqPos = 1;
        // With this cleared, a WM_ASKNEXTTIMER still in the queue asks nothing.
        g_bNextTimerQuestion = false;
    }
    StoreTimerRuns();
    UpdateWindow();
}

void CVorlixvc4Dlg::OnZero(UINT id) {
    // StoreZero also saves the zero as the set value, while OnPrevious loads that value back.
    ResetTimer(*g_aTimers[id - IDM_ZERO_TIMER1], ResetHow::StoreZero);
    StoreTimerRuns();
    UpdateWindow();
}

void CVorlixvc4Dlg::OnPreset(UINT id) {
    for (int i = 0; i < kTimerCount; ++i) {
        const UINT first = kFirstPresetCommand[i];
        // Each timer owns kPresetCount consecutive ids: first + 2 picks kPresets[2], and first +
        // kPresetCount is already outside.
        if (id < first || id >= first + kPresetCount) continue;
        TimerState& timer = *g_aTimers[i];
        const Preset& preset = kPresets[id - first];
        timer.nHrs = preset.hrs;
        timer.nMin = preset.min;
        timer.nSecs = preset.secs;
        timer.bHeld = false;
        SaveSettings(TimerGroup(timer.nNumber));
        StoreTimerRuns();
        InvalidateValueCells(timer);
        UpdateWindow();
        return;
    }
}
