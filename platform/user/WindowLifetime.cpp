// Creating and destroying windows.
#include "platform/user/WindowLifetime.h"
#include "platform/user/Covering.h"
#include "platform/user/PostQueue.h"
#include "platform/user/ShellHooks.h"
#include "platform/user/WindowTable.h"

namespace user::detail {

// Builds and tears down window records in the shared window table, which owns them, while handles
// link parents, children and owners. Creation registers and links the record first, then sends
// WM_CREATE, WM_SIZE and WM_MOVE, and shows the window last. Destruction runs the other way: owned
// windows go first, then WM_DESTROY, the children, WM_NCDESTROY, and finally the record. Handlers
// run in between and may destroy windows themselves, so creation looks the handle up again instead
// of trusting its pointer.
HWND CreateWindowWithProc(DWORD exStyle, const wchar_t* className, WNDPROC proc,
                          const wchar_t* text, DWORD style, int x, int y, int width, int height,
                          HWND parentOrOwner, int id, void* createParam) {
    auto& table = Table();
    bool child = (style & WS_CHILD) != 0;
    Window* parent = child ? Find(parentOrOwner) : nullptr;
    if (child && !parent) return nullptr;

    auto record = std::make_unique<Window>();
    Window* w = record.get();
    w->handle = reinterpret_cast<HWND>(table.nextId++);
    w->className = className ? className : L"";
    w->proc = proc;
    // A negative size becomes an empty rect: x = 10 with width = -5 gives left and right both 10.
    w->rect = RECT{x, y, x + std::max(width, 0), y + std::max(height, 0)};
    // Shown after WM_CREATE, as the caller asked, so that creation paints nothing half-made.
    w->style = style & ~WS_VISIBLE;
    w->exStyle = exStyle;
    w->text = text ? text : L"";
    w->id = id;
    HWND wnd = w->handle;
    table.windows.emplace(reinterpret_cast<uintptr_t>(wnd), std::move(record));
    RecordWindowLiveness(wnd);
    if (child) {
        w->parent = parentOrOwner;
        parent->children.push_back(wnd);
    } else {
        w->owner = TopLevelOf(parentOrOwner);
        // Made white when it is first seen: a window made hidden takes no memory until then.
        w->surface = std::make_unique<gdi::Surface>();
        w->surface->ResizeUnwritten(w->Width(), w->Height());
        w->pixelsDropped = true;
        table.topLevels.push_back(wnd);
        TopLevelsChanged();
        RaiseTopLevel(wnd);
    }

    // Carries the caller's values, not the record's: the style still has WS_VISIBLE here, and a
    // negative size is not clamped.
    CREATESTRUCT cs{createParam,
                    nullptr,
                    nullptr,
                    parentOrOwner,
                    height,
                    width,
                    y,
                    x,
                    static_cast<LONG>(style),
                    text,
                    className,
                    exStyle};
    if (SendMessage(wnd, WM_CREATE, 0, reinterpret_cast<LPARAM>(&cs)) == -1) {
        DestroyWindow(wnd);
        return nullptr;
    }
    // A handler may have destroyed the window without returning -1; from here on only the handle
    // is used, since `w` may be gone.
    if (!Find(wnd)) return nullptr;
    SendMessage(wnd, WM_SIZE, SIZE_RESTORED, MAKELPARAM(width, height));
    SendMessage(wnd, WM_MOVE, 0, MAKELPARAM(x, y));
    if (style & WS_VISIBLE) ShowWindow(wnd, SW_SHOW);
    return Find(wnd) ? wnd : nullptr;
}

}  // namespace user::detail

using namespace user::detail;

HWND CreateWindowEx(DWORD exStyle, const wchar_t* className, const wchar_t* text, DWORD style,
                    int x, int y, int width, int height, HWND parentOrOwner, int id,
                    void* createParam) {
    if (!className) return nullptr;
    auto it = Table().classes.find(className);
    if (it == Table().classes.end()) return nullptr;
    return CreateWindowWithProc(exStyle, className, it->second, text, style, x, y, width, height,
                                parentOrOwner, id, createParam);
}

namespace {

// Takes a dying window out of the screen: its area is repainted by what lies beneath.
void UncoverArea(Window* w) {
    if (!IsWindowVisible(w->handle)) return;
    if (w->IsChild()) {
        InvalidateRect(w->parent, &w->rect, TRUE);
    } else {
        MarkScreenDirty(w->rect);
    }
}

// Clears the focus before sending WM_KILLFOCUS, so the handler finds no focus in the table and a
// focus it sets itself is not overwritten here.
void ReleaseInputState(HWND wnd) {
    auto& table = Table();
    if (table.focus && IsSelfOrDescendant(wnd, table.focus)) {
        HWND old = table.focus;
        table.focus = nullptr;
        SendMessage(old, WM_KILLFOCUS, 0, 0);
    }
    if (table.capture && IsSelfOrDescendant(wnd, table.capture)) table.capture = nullptr;
}

void Unlink(Window* w) {
    auto& table = Table();
    if (w->IsChild()) {
        if (Window* parent = Find(w->parent)) std::erase(parent->children, w->handle);
    } else {
        std::erase(table.topLevels, w->handle);
        TopLevelsChanged();
    }
}

}  // namespace

BOOL DestroyWindow(HWND wnd) {
    auto& table = Table();
    Window* w = Find(wnd);
    if (!w || wnd == table.desktop) return FALSE;
    // A handler or hook that destroys the same window again gets TRUE at once, so the teardown
    // runs only once.
    if (w->destroying) return TRUE;
    w->destroying = true;
    if (auto& hook = user::Hooks().windowDestroyed) hook(wnd);

    if (!w->IsChild()) {
        // Collected before any is destroyed, because each DestroyWindow erases from the topLevels
        // list being walked.
        std::vector<HWND> owned;
        for (HWND top : table.topLevels) {
            if (Window* o = Find(top); o && o->owner == wnd) owned.push_back(top);
        }
        for (HWND o : owned) DestroyWindow(o);
    }
    // Must come before Unlink and the erase, as it needs the window's visibility, parent and rect.
    UncoverArea(w);
    ReleaseInputState(wnd);

    SendMessage(wnd, WM_DESTROY, 0, 0);
    // A copy, because each child's Unlink erases it from the parent's own list.
    std::vector<HWND> children = w->children;
    for (HWND c : children) DestroyWindow(c);
    SendMessage(wnd, WM_NCDESTROY, 0, 0);

    ForgetTimersOf(wnd);
    ForgetHotKeysOf(wnd);
    ForgetWindowLiveness(wnd);
    ReleaseInputState(wnd);  // a destroy handler may have taken focus back
    // The erase below frees the record, so whatever is needed afterwards is read from `w` first.
    bool wasActive = table.active == wnd;
    bool topLevel = !w->IsChild();
    HWND owner = w->owner;
    Unlink(w);
    table.windows.erase(reinterpret_cast<uintptr_t>(wnd));
    if (topLevel) NotifyTopLevelChanged(wnd);
    if (wasActive) {
        // Cleared first, so that no dead handle is left as the active window when the next one is
        // chosen.
        table.active = nullptr;
        ActivateBestWindow(owner);
    }
    return TRUE;
}
