#pragma once
#include "platform/kernel/Types.h"
#include "platform/toolkit/CBrush.h"

// Process-wide values of the application core; all belong to the window thread.
constexpr int kModulePathChars = 2048;
extern wchar_t g_szModulePath[kModulePathChars];
extern wchar_t g_szAppFolder[kModulePathChars];
extern wchar_t g_szFileFolder[kModulePathChars];
extern int g_nRows;
extern bool g_bFirstScreenSwitch;
extern CBrush g_brTimers;
extern CBrush g_brStopwatches;
extern CBrush g_brClock;

// Deletes and recreates the three background brushes from the colour settings in memory.
void RebuildBrushes();
// Releases the brushes (Exit).
void DeleteBrushes();
// Moves the window by screen size: (0, 25) with 240 x 320, or 320 x 320 on a 320 x 240 screen.
void PlaceWindow(HWND wnd);
// Fills g_szModulePath and g_szAppFolder from the program file's path.
void InitModulePath();
