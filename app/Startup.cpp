#include "app/Startup.h"

#include <atomic>
#include <cwchar>
#include <vector>

#include "app/ProcessValues.h"
#include "app/ScreenMessage.h"
#include "app/VorlixApp.h"
#include "platform/gdi/FaceWarmUp.h"
#include "platform/pim/PocketOutlook.h"
#include "platform/shell/Shell.h"
#include "platform/user/Screen.h"
#include "platform/user/User.h"
#include "res/ProgramResources.h"

// The one application object; defined here so that the program's start links it in.
CVorlixvc4App theApp;

namespace {
std::atomic<HWND> g_hActivationTarget{nullptr};

// The faces the first screen draws with, in the order it first asks for them: the dialogs'
// font, the shell's soft keys, clock and title, and the timers' digits (24 pt). One that no
// longer matches what the screens ask for costs the warm-up's thread a little and nothing else.
std::vector<LOGFONT> FirstScreenFaces() {
    auto face = [](const wchar_t* name, LONG height, LONG weight) {
        LOGFONT lf{};
        lf.lfHeight = height;
        lf.lfWeight = weight;
        std::wcsncpy(lf.lfFaceName, name, 31);
        return lf;
    };
    return {face(L"System", -10, FW_NORMAL), face(L"Tahoma", -12, FW_BOLD),
            face(L"Tahoma", -12, FW_NORMAL), face(L"Tahoma", -14, FW_BOLD),
            face(L"Times New Roman", -32, FW_BOLD)};
}
}  // namespace

void SetActivationTarget(HWND wnd) {
    g_hActivationTarget.store(wnd);
}

void ActivateRunningProgram() {
    // Posting does not make the caller wait for the window's thread; without a target the request
    // is dropped.
    if (HWND wnd = g_hActivationTarget.load()) PostMessage(wnd, WM_ACTIVATEINSTANCE, 0, 0);
}

int RunApplication() {
    process_values::RestoreAll();
    res::Install(vorlix::ProgramResources());
    shell::InitShell();
    pim::InstallCalendarComponent();
    const int code = AfxWinMain();
    SetActivationTarget(nullptr);
    return code;
}

int RunProgram() {
    // Beside the window system's start and the first screen's making, which need no text.
    gdi::FaceWarmUp warmUp(FirstScreenFaces());
    user::InitWindowSystem();
    const int code = RunApplication();
    user::ShutdownWindowSystem();
    return code;
}
