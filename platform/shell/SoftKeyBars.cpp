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

void ShowBar(SoftKeyBarWindow& bar, bool want) {
    if (want != (IsWindowVisible(bar.Handle()) != FALSE)) {
        ShowWindow(bar.Handle(), want ? SW_SHOWNA : SW_HIDE);
    }
}

// Searches from the newest bar back, so when an owner has created two bars the second one is
// found.
SoftKeyBarWindow* LastBarOf(HWND owner) {
    for (auto it = Bars().rbegin(); it != Bars().rend(); ++it) {
        if ((*it)->Owner() == owner) return it->get();
    }
    return nullptr;
}

// A dialog without bar of its own (a settings dialog, a chooser) shows an empty one, so that the
// covered screen's keys are not offered while they cannot act. Made when first needed.
std::unique_ptr<SoftKeyBarWindow>& EmptyBarSlot() {
    static std::unique_ptr<SoftKeyBarWindow> bar;
    return bar;
}

SoftKeyBarWindow& EmptyBar() {
    static const res::MenuBar kEmpty{0, 0, {}};
    auto& bar = EmptyBarSlot();
    if (!bar || !IsWindow(bar->Handle())) {
        SHMENUBARINFO info{};
        info.cbSize = kMenuBarInfoSize;
        bar = std::make_unique<SoftKeyBarWindow>(info, kEmpty);
    }
    return *bar;
}

// The highest visible program window: a screen, or a modal dialog over it. What floats above
// everything (menus, dropped lists, message boxes) leaves the bar as it is.
HWND FrontWindow() {
    if (Bars().empty()) return nullptr;
    for (HWND wnd = GetWindow(Bars().front()->Handle(), GW_HWNDFIRST); wnd != nullptr;
         wnd = GetWindow(wnd, GW_HWNDNEXT)) {
        if (IsShellWindow(wnd) || !IsWindowVisible(wnd)) continue;
        if (GetWindowLong(wnd, GWL_EXSTYLE) & WS_EX_TOPMOST) continue;
        return wnd;
    }
    return nullptr;
}

}  // namespace

void internal::UpdateSoftKeyBars() {
    HWND front = FrontWindow();
    SoftKeyBarWindow* shown = front ? LastBarOf(front) : nullptr;
    if (front && !shown) shown = &EmptyBar();
    for (const auto& bar : Bars()) ShowBar(*bar, bar.get() == shown);
    if (auto& empty = EmptyBarSlot(); empty && IsWindow(empty->Handle()))
        ShowBar(*empty, empty.get() == shown);
}

SoftKeyBarWindow* internal::ShownSoftKeyBar() {
    for (const auto& bar : Bars()) {
        if (IsWindowVisible(bar->Handle())) return bar.get();
    }
    return nullptr;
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
    EmptyBarSlot().reset();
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
