// The screen: composition of the top-level windows' surfaces, the screen size, and setting up
// and tearing down the window system.
#include "platform/user/Screen.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/gdi/Color.h"
#include "platform/host/Host.h"
#include "platform/kernel/WaitHook.h"
#include "platform/user/ControlsRegistration.h"
#include "platform/user/Covering.h"
#include "platform/user/MessageSources.h"
#include "platform/user/ShellHooks.h"
#include "platform/user/Timers.h"
#include "platform/user/WindowTable.h"

using namespace user::detail;

namespace user::detail {
void ResetHotKeys();
void ResetInputState();
void ResetCursor();
}  // namespace user::detail

namespace {

// The last composed picture and the parts of it that are out of date. The dirty rectangles must
// stay inside the surface, because ComposeRect writes rows without clipping to it.
struct Composition {
    gdi::Surface surface{240, 320};
    gdi::Region dirty;
};

// Built on first use, so callers do not depend on the order in which files initialise their
// statics.
Composition& Screen() {
    static Composition screen;
    return screen;
}

struct ReservedEdges {
    int top = 0;
    int bottom = 0;
};

ReservedEdges& Reserved() {
    static ReservedEdges edges;
    return edges;
}

struct ScreenSize {
    const char* name;
    int width;
    int height;
};
constexpr ScreenSize kScreenSizes[] = {
    {"240x320", 240, 320}, {"240x240", 240, 240}, {"320x240", 320, 240}};

// Unset or empty quietly gives 240x320. The match is exact, so "320X240" with a capital X falls
// back with a message.
ScreenSize SizeFromEnvironment() {
    const char* wanted = std::getenv("VORLIX_SCREEN");
    for (const auto& size : kScreenSizes) {
        if (wanted && std::strcmp(wanted, size.name) == 0) return size;
    }
    // A device setting the user typed: say why it is not taken, so a typo is not a mystery.
    if (wanted && *wanted) {
        std::fprintf(stderr,
                     "vorlix: VORLIX_SCREEN=%s is not one of 240x320, 240x240, 320x240; using %s\n",
                     wanted, kScreenSizes[0].name);
    }
    return kScreenSizes[0];
}

// Whether the window's surface lies over all of `area` (surfaces are composed opaque).
bool CoversArea(const Window& w, const RECT& area) {
    // Right and bottom are exclusive, so equal edges still cover: a window at {0, 0, 240, 320}
    // covers a whole 240x320 screen.
    return w.Visible() && w.surface && w.rect.left <= area.left && w.rect.top <= area.top &&
           w.rect.right >= area.right && w.rect.bottom >= area.bottom;
}

// Redraws one screen rectangle from the lowest window that can show up to the top one. With three
// windows where only the middle one covers the area, the search stops at first = 2, steps back to
// index 1, and windows 1 and 2 are copied in that order.
void ComposeRect(const RECT& area) {
    gdi::Surface& screen = Screen().surface;
    const std::vector<HWND>& order = Table().topLevels;  // bottom first
    // What lies under the highest window that covers the whole area is never seen.
    size_t first = order.size();
    while (first > 0 && !CoversArea(*Find(order[first - 1]), area)) --first;
    // No single window covers the area, so the background goes in first to fill the gaps between
    // windows.
    if (first == 0) {
        uint32_t background = gdi::ToPixel(GetSysColor(COLOR_BACKGROUND));
        for (int y = area.top; y < area.bottom; ++y) {
            gdi::FillPixels(screen.Row(y) + area.left,
                            static_cast<std::size_t>(area.right - area.left), background);
        }
    } else {
        // The search leaves first one past the covering window; this makes it that window's index.
        --first;
    }
    for (size_t i = first; i < order.size(); ++i) {
        Window* w = Find(order[i]);
        RECT part;
        if (!w->Visible() || !w->surface || w->pixelsDropped ||
            !IntersectRect(&part, &area, &w->rect))
            continue;
        for (int y = part.top; y < part.bottom; ++y) {
            // Turns screen coordinates into surface coordinates: for a window at left 10, top 20,
            // screen pixel (15, 25) is read from row 5, column 5. Since part lies within the
            // window's rectangle, neither can be negative.
            const uint32_t* src = w->surface->Row(y - w->rect.top) + (part.left - w->rect.left);
            std::copy(src, src + (part.right - part.left), screen.Row(y) + part.left);
        }
    }
}

// The desktop goes into the window table but not into topLevels, so composition and paint searches
// pass it by. Its rectangle is taken from the screen, which must have its size by then.
void CreateDesktop() {
    auto& table = Table();
    auto desktop = std::make_unique<Window>();
    desktop->handle = reinterpret_cast<HWND>(table.nextId++);
    desktop->className = L"#32769";
    desktop->proc = DefWindowProc;
    desktop->style = WS_VISIBLE;
    desktop->rect = RECT{0, 0, user::ScreenWidth(), user::ScreenHeight()};
    // Stored before the move below, which leaves the local pointer empty.
    table.desktop = desktop->handle;
    table.windows.emplace(reinterpret_cast<uintptr_t>(table.desktop), std::move(desktop));
}

}  // namespace

namespace user::detail {

// Only records the area; FlushScreen composes it later. A rectangle {-10, 0, 50, 20} is kept as
// {0, 0, 50, 20}, and one wholly off the screen is ignored.
void MarkScreenDirty(const RECT& screenRect) {
    gdi::Surface& screen = Screen().surface;
    RECT all{0, 0, screen.Width(), screen.Height()};
    RECT part;
    if (IntersectRect(&part, &all, &screenRect)) Screen().dirty.Add(part);
}

}  // namespace user::detail

namespace user {

int ScreenWidth() {
    return Screen().surface.Width();
}
int ScreenHeight() {
    return Screen().surface.Height();
}

// With 24 reserved at the top and 26 at the bottom of a 240x320 screen, this is {0, 24, 240, 294}.
RECT WorkArea() {
    return RECT{0, Reserved().top, ScreenWidth(), ScreenHeight() - Reserved().bottom};
}

// Replaces both values at once and nothing more: no window is moved, repainted or told, so callers
// do that themselves.
void ReserveScreenEdges(int top, int bottom) {
    Reserved() = ReservedEdges{top, bottom};
}

const gdi::Surface& ScreenSurface() {
    return Screen().surface;
}

// A copy, bottom first, so a caller can create or destroy windows while walking it.
std::vector<HWND> TopLevelWindows() {
    return Table().topLevels;
}

void FlushScreen() {
    // A window seen again since the last paint is painted whole before it is composed.
    if (SurfacesUnsettled()) {
        SettleSurfaces();
        // Walks a copy because paint handlers may change the list; UpdateWindow returns FALSE for
        // a window that has gone meanwhile.
        for (HWND top : std::vector<HWND>(Table().topLevels)) UpdateWindow(top);
    }
    auto& screen = Screen();
    if (screen.dirty.Empty()) return;
    for (const RECT& rc : screen.dirty.Rects()) ComposeRect(rc);
    if (host::Host* h = host::CurrentHost()) h->Present(screen.surface, screen.dirty);
    // Cleared only after Present has been given the region. Without a host the changes are still
    // composed and cleared.
    screen.dirty.Clear();
}

bool ScreenHasChanges() {
    return !Screen().dirty.Empty();
}

// Does nothing, and sends no messages, when the size is unchanged. Otherwise the surface, desktop
// rectangle and host are brought up to date before any window hears of it.
void SetScreenSize(int width, int height) {
    auto& screen = Screen();
    if (width == screen.surface.Width() && height == screen.surface.Height()) return;
    screen.surface.Resize(width, height);
    // Old rectangles may reach outside a smaller surface, and ComposeRect would write past its
    // edge. Marking comes after the resize because it clips to the current size.
    screen.dirty.Clear();
    MarkScreenDirty(RECT{0, 0, width, height});
    if (Window* desktop = Find(Table().desktop)) desktop->rect = RECT{0, 0, width, height};
    if (host::Host* h = host::CurrentHost()) h->ScreenResized(width, height);
    for (HWND top : std::vector<HWND>(Table().topLevels)) {
        SendMessage(top, WM_SETTINGCHANGE, SETTINGCHANGE_RESET, 0);
    }
}

void InitWindowSystem() {
    // The calling thread becomes the window thread, so this has to run on the one that will own
    // the windows.
    Table().windowThread = std::this_thread::get_id();
    ScreenSize size = SizeFromEnvironment();
    auto& screen = Screen();
    // All of it is composed before the first present, so a surface of the size is not cleared.
    if (screen.surface.Width() != size.width || screen.surface.Height() != size.height)
        screen.surface.Resize(size.width, size.height);
    screen.dirty = gdi::Region(RECT{0, 0, size.width, size.height});
    // Must follow the resize, since the desktop takes its rectangle from the screen surface.
    if (!Table().desktop) CreateDesktop();
    RegisterClass(kDialogClass, DefDlgProc);
    RegisterStandardControls();
    kernel::SetWindowThreadWaitHook(PaintPending);
}

// The order matters: the shell's hook runs while the windows still exist, and the paint hook is
// removed before they start to go. Windows are destroyed from the top down with the tables still
// intact, because their handlers run during it. Only then are the tables, timers, input and posted
// messages reset.
void ShutdownWindowSystem() {
    if (const auto ending = Hooks().windowSystemEnding) ending();
    kernel::SetWindowThreadWaitHook(nullptr);
    auto& table = Table();
    while (!table.topLevels.empty()) {
        HWND top = table.topLevels.back();
        DestroyWindow(top);
        std::erase(table.topLevels, top);  // even if a destroy handler refused to let it go
    }
    table.windows.clear();
    table.classes.clear();
    table.doubleClickClasses.clear();
    table.topLevels.clear();
    table.desktop = table.focus = table.active = table.capture = nullptr;
    table.windowThread = std::thread::id();
    ResetTimers();
    ResetHotKeys();
    ResetInput();
    ResetInputState();
    ResetCursor();
    Posted().Reset();
    // Only the pending changes go; the surface keeps its size, and InitWindowSystem marks all of
    // it dirty again.
    Screen().dirty.Clear();
    Reserved() = ReservedEdges{};
}

}  // namespace user
