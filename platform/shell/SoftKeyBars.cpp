// SHCreateMenuBar / SHFindMenuBar and which bar is on screen.
#include <algorithm>
#include <memory>
#include <vector>

#include "platform/shell/MenuBar.h"
#include "platform/shell/Shell.h"
#include "platform/shell/ShellInternal.h"
#include "platform/shell/SoftKeyBar.h"

namespace shell {
namespace {

// The list owns the bars in order of creation, and both the search for an owner's bar and the
// visibility pass depend on it.
std::vector<std::unique_ptr<SoftKeyBarWindow>>& Bars() {
    static std::vector<std::unique_ptr<SoftKeyBarWindow>> bars;
    return bars;
}

// Searches from the newest bar back, so when an owner has created two bars the second one is
// found.
SoftKeyBarWindow* LastBarOf(HWND owner) {
    for (auto it = Bars().rbegin(); it != Bars().rend(); ++it) {
        if ((*it)->Owner() == owner) return it->get();
    }
    return nullptr;
}

// The highest visible program window that has a bar: its screen is the one in front.
HWND FrontBarOwner() {
    // The walk below starts from the first bar's handle, so an empty list has to leave here.
    if (Bars().empty()) return nullptr;
    // Any bar will do as a starting point: GW_HWNDFIRST jumps to the top of the z-order, and
    // GW_HWNDNEXT then goes downwards.
    for (HWND wnd = GetWindow(Bars().front()->Handle(), GW_HWNDFIRST); wnd != nullptr;
         wnd = GetWindow(wnd, GW_HWNDNEXT)) {
        // Shell windows, the bars among them, are passed over so that only program windows decide
        // which screen is in front.
        if (IsShellWindow(wnd) || !IsWindowVisible(wnd)) continue;
        if (LastBarOf(wnd) != nullptr) return wnd;
    }
    return nullptr;
}

}  // namespace

// Leaves at most one bar visible, the newest of the front owner. With no such owner `shown` is
// null and every bar is hidden.
void internal::UpdateSoftKeyBars() {
    HWND front = FrontBarOwner();
    SoftKeyBarWindow* shown = front ? LastBarOf(front) : nullptr;
    for (const auto& bar : Bars()) {
        const bool want = bar.get() == shown;
        // Only a bar whose visibility differs is touched, so repeated calls change nothing.
        // SW_SHOWNA keeps the activation where it is.
        if (want != (IsWindowVisible(bar->Handle()) != FALSE)) {
            ShowWindow(bar->Handle(), want ? SW_SHOWNA : SW_HIDE);
        }
    }
}

// Erasing the entry destroys the bar object, so the pointer is dead afterwards. A bar not in the
// list is ignored.
void internal::SoftKeyBarGone(SoftKeyBarWindow* bar) {
    auto& bars = Bars();
    auto it = std::find_if(bars.begin(), bars.end(), [&](const auto& b) { return b.get() == bar; });
    if (it != bars.end()) bars.erase(it);
}

void internal::DestroySoftKeyBars() {
    Bars().clear();
}

}  // namespace shell

BOOL SHCreateMenuBar(SHMENUBARINFO* info) {
    if (info == nullptr || info->cbSize != kMenuBarInfoSize || !IsWindow(info->hwndParent)) {
        return FALSE;
    }
    const res::MenuBar* bar = res::FindMenuBar(static_cast<int>(info->nToolBarId));
    if (bar == nullptr) return FALSE;
    auto window = std::make_unique<shell::SoftKeyBarWindow>(*info, *bar);
    // A bar without a window is dropped here, before it enters the list or `info` is written.
    if (!window->Valid()) return FALSE;
    info->hwndMB = window->Handle();
    // The bar must be in the list before the update, which looks for the one to show there.
    shell::Bars().push_back(std::move(window));
    shell::internal::UpdateSoftKeyBars();
    shell::internal::RaiseOverlays();
    return TRUE;
}

HWND SHFindMenuBar(HWND owner) {
    shell::SoftKeyBarWindow* bar = shell::LastBarOf(owner);
    return bar ? bar->Handle() : nullptr;
}
