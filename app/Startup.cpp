/*
 * Brings the layers up in order, runs the application on the calling thread and then takes the
 * window system down. The main window publishes its handle as the activation target, which is
 * atomic because a second start may be reported on another thread.
 */
#include "app/Startup.h"

#include <atomic>

#include "app/ProcessValues.h"
#include "app/ScreenMessage.h"
#include "app/VorlixApp.h"
#include "platform/pim/PocketOutlook.h"
#include "platform/shell/Shell.h"
#include "platform/user/Screen.h"
#include "platform/user/User.h"
#include "res/ProgramResources.h"

// The one application object; defined here so that the program's start links it in.
CVorlixvc4App theApp;

namespace {
std::atomic<HWND> g_hActivationTarget{nullptr};
}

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
    user::InitWindowSystem();
    const int code = RunApplication();
    user::ShutdownWindowSystem();
    return code;
}
