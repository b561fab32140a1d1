/*
 * Owns the core's shared values: the program path and folder, and one background brush per screen.
 * RebuildBrushes turns the colour settings into new handles inside the same brush objects, so
 * pointers to those objects stay valid. The plain values are registered for restoring at the next
 * run; the brushes are not, so they have their own rebuild and delete calls.
 */
#include "app/AppGlobals.h"

#include <cwchar>

#include "app/ProcessValues.h"
#include "app/Settings.h"
#include "platform/gdi/Gdi.h"
#include "platform/kernel/Module.h"
#include "platform/toolkit/CBrush.h"
#include "platform/user/Screen.h"
#include "platform/user/User.h"

wchar_t g_szModulePath[kModulePathChars] = L"";
wchar_t g_szAppFolder[kModulePathChars] = L"";
wchar_t g_szFileFolder[kModulePathChars] = L"";
int g_nRows = 3;
bool g_bFirstScreenSwitch = true;

// Each run of the application starts from these.
static const bool kProcessValuesKept = process_values::Keep(
    g_szModulePath, g_szAppFolder, g_szFileFolder, g_nRows, g_bFirstScreenSwitch);
CBrush g_brTimers;
CBrush g_brStopwatches;
CBrush g_brClock;

namespace {

void Replace(CBrush& brush, COLORREF colour) {
    brush.DeleteObject();
    brush.CreateSolidBrush(colour);
}

}  // namespace

void RebuildBrushes() {
    Replace(g_brTimers, TimerColour());
    Replace(g_brStopwatches, StopwatchColour());
    Replace(g_brClock, ClockColour());
}

void DeleteBrushes() {
    for (CBrush* brush : {&g_brTimers, &g_brStopwatches, &g_brClock}) brush->DeleteObject();
}

void PlaceWindow(HWND wnd) {
    struct Placement {
        int screenW, screenH, width, height;
    };
    static constexpr Placement kPlacements[] = {
        {240, 320, 240, 320},
        {240, 240, 240, 320},
        {320, 240, 320, 320},
    };
    const int w = user::ScreenWidth();
    const int h = user::ScreenHeight();
    // Only exact sizes match; on any other screen the window keeps its place.
    for (const Placement& p : kPlacements) {
        if (p.screenW == w && p.screenH == h) {
            MoveWindow(wnd, 0, 25, p.width, p.height, TRUE);
            return;
        }
    }
}

void InitModulePath() {
    GetModuleFileName(nullptr, g_szModulePath, kModulePathChars);
    std::wcscpy(g_szAppFolder, g_szModulePath);
    // The slash stays, so file names can be appended directly: /opt/app/prog gives /opt/app/.
    // Without a slash the whole path remains.
    if (wchar_t* last = std::wcsrchr(g_szAppFolder, L'/')) last[1] = L'\0';
}
