// The stopwatch screen's digits: painting and the tap editor.
#include <cwchar>

#include "app/AppGlobals.h"
#include "app/Settings.h"
#include "stopwatch/StopwatchMath.h"
#include "stopwatch/StopwatchWiring.h"
#include "stopwatch/stopwatchDlg.h"

namespace {

constexpr int kDigitPoints = 26;

LOGFONT DigitFont(int pixelsPerInch) {
    LOGFONT lf{};
    // A negative height asks for the character height without internal leading. At 96 pixels per
    // inch, 26 points give -(26 * 96) / 72 = -34, the fraction being dropped.
    lf.lfHeight = -(kDigitPoints * pixelsPerInch) / 72;
    std::wcscpy(lf.lfFaceName, L"Times New Roman");
    return lf;
}

}  // namespace

void stopwatchDlg::OnPaint() {
    CPaintDC dc(this);
    dc.SetBkColor(StopwatchColour());
    const LOGFONT lf = DigitFont(dc.GetDeviceCaps(LOGPIXELSY));
    CFont font;
    CFont* oldFont = nullptr;
    if (font.CreateFontIndirect(&lf)) oldFont = dc.SelectObject(&font);
    for (int n = 1; n <= g_nRows && n <= kStopwatchCount; ++n) {
        const StopwatchState& sw = Stopwatch(n);
        const std::wstring text = FormatStopwatchText(sw.nHrs, sw.nMin, sw.nSecs, sw.nTenthSecs);
        for (int cell = 0; cell < kStopwatchCells && cell < static_cast<int>(text.size()); ++cell) {
            RECT rc = StopwatchCell(n - 1, cell);
            // A digit draws only inside its cell: the cells this update misses stay as they are.
            RECT reached;
            if (!IntersectRect(&reached, &rc, &dc.m_ps.rcPaint)) continue;
            dc.DrawText(&text[cell], 1, &rc, DT_CENTER);
        }
        if (text.size() > kStopwatchCells) SetTenths(n, text[kStopwatchCells]);
    }
    if (oldFont) dc.SelectObject(oldFont);
}

void stopwatchDlg::OnLButtonDown(UINT nFlags, CPoint point) {
    for (int n = 1; n <= kStopwatchCount; ++n) {
        StopwatchState& sw = Stopwatch(n);
        if (sw.bRunning) continue;
        // A row that is not shown cannot be edited unseen.
        if (n <= g_nRows) {
            // A tap at x = 30 in the upper half raises the hours by one and returns cells 0 and 1,
            // since going from 9 to 10 changes both digits.
            const unsigned cells = ApplyStopwatchTap(sw, n - 1, point.x, point.y);
            for (int cell = 0; cell < kStopwatchCells; ++cell) {
                if (!(cells & (1u << cell))) continue;
                const RECT rc = StopwatchCell(n - 1, cell);
                InvalidateRect(&rc, TRUE);
            }
        }
        // Every tap keeps each stopped stopwatch's value as its stored value.
        SaveSettings(kStopwatchWiring[n - 1].group);
    }
    UpdateWindow();
    CScreenDlg::OnLButtonDown(nFlags, point);
}
