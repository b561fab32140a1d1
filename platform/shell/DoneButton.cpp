/*
 * Decides which button the navigation bar shows for a dialog. A choice made through SHDoneButton
 * is kept by window handle and outranks the dialog's extended style. ForgetDoneButton drops the
 * choice, which matters because a handle value can be reused by a later window.
 */
#include "platform/shell/DoneButton.h"

#include <unordered_map>

#include "platform/shell/Shell.h"
#include "platform/shell/ShellInternal.h"
#include "platform/user/Screen.h"
#include "platform/user/User.h"

namespace shell {
namespace {

std::unordered_map<HWND, DoneKind>& Chosen() {
    static std::unordered_map<HWND, DoneKind> chosen;
    return chosen;
}

constexpr struct {
    DWORD state;
    DoneKind kind;
} kStates[] = {
    {SHDB_SHOW, DoneKind::Ok},
    {SHDB_HIDE, DoneKind::None},
    {SHDB_SHOWCANCEL, DoneKind::Cancel},
};

}  // namespace

DoneKind DoneButtonOf(HWND dialog) {
    if (dialog == nullptr || !IsWindow(dialog)) return DoneKind::None;
    auto it = Chosen().find(dialog);
    // A stored None is an answer too: after SHDB_HIDE the button stays away even if the style asks
    // for it.
    if (it != Chosen().end()) return it->second;
    return (GetWindowLong(dialog, GWL_EXSTYLE) & WS_EX_CAPTIONOKBTN) ? DoneKind::Ok
                                                                     : DoneKind::None;
}

void internal::ForgetDoneButton(HWND wnd) {
    Chosen().erase(wnd);
}

}  // namespace shell

BOOL SHDoneButton(HWND dialog, DWORD state) {
    if (!IsWindow(dialog)) return FALSE;
    for (const auto& entry : shell::kStates) {
        if (entry.state != state) continue;
        shell::Chosen()[dialog] = entry.kind;
        // The bar keeps the kind it last showed, so it has to look again.
        shell::internal::RefreshNavigationBar();
        return TRUE;
    }
    // An unknown state leaves the earlier choice as it was.
    return FALSE;
}
