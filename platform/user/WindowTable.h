#pragma once
// Inside the window system: the window records behind HWND ids, and the state every part of the
// window system shares. Only the window thread touches any of it.
#include <array>
#include <memory>
#include <string>
#include <thread>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/gdi/Region.h"
#include "platform/gdi/Surface.h"
#include "platform/user/FullScreenDialog.h"
#include "platform/user/User.h"

namespace user::detail {

// Deletes a GDI object the window system created (a dialog's font) when its owner dies.
struct FontDeleter {
    void operator()(HFONT font) const;
};
using OwnedFont = std::unique_ptr<gdi::Font, FontDeleter>;

// Outlives the dialog window so that a modal loop can read its end even after a destroy.
struct ModalEnd {
    bool ended = false;
    INT_PTR result = 0;
};

struct DialogState {
    DLGPROC proc = nullptr;
    intptr_t msgResult = 0;
    intptr_t user = 0;
    std::shared_ptr<ModalEnd> end = std::make_shared<ModalEnd>();
    OwnedFont font;
    HWND savedFocus = nullptr;
    int defId = 0;  // 0: ask the buttons
    bool modal = false;
    std::unique_ptr<FullScreenLayout> fullScreen;  // a modal dialog that a window opened
};

struct Window {
    HWND handle = nullptr;
    std::wstring className;
    WNDPROC proc = nullptr;
    HWND parent = nullptr;       // children only
    HWND owner = nullptr;        // top-level windows only
    std::vector<HWND> children;  // z-order, top first (creation order, which is also tab order)
    RECT rect{};  // parent client coordinates, or screen coordinates for top-level windows
    DWORD style = 0;
    DWORD exStyle = 0;
    std::wstring text;
    std::wstring accessibleName;  // what assistive technology calls a window that shows no text
    int id = 0;
    intptr_t userData = 0;
    HFONT font = nullptr;
    gdi::Region update;  // client coordinates
    bool erase = false;
    std::unique_ptr<gdi::Surface> surface;  // top-level windows only
    bool pixelsDropped = false;             // its surface given back while it cannot be seen
    std::unique_ptr<DialogState> dialog;
    bool destroying = false;

    bool IsChild() const { return (style & WS_CHILD) != 0; }
    bool Visible() const { return (style & WS_VISIBLE) != 0; }
    bool Enabled() const { return (style & WS_DISABLED) == 0; }
    int Width() const { return rect.right - rect.left; }
    int Height() const { return rect.bottom - rect.top; }
};

// The window records by handle. A small direct-mapped cache sits in front of the map: every turn
// of the message loop looks up the same few dozen handles many times (the paint search walks
// every window), and handles are numbered in turn, so the live ones rarely share a slot.
class WindowRecords {
  public:
    void emplace(uintptr_t id, std::unique_ptr<Window>&& window);
    void erase(uintptr_t id);
    void clear();
    // nullptr for an unknown id.
    Window* Find(uintptr_t id);

  private:
    struct Slot {
        uintptr_t id = 0;
        Window* window = nullptr;
    };
    static constexpr size_t kSlots = 256;
    std::unordered_map<uintptr_t, std::unique_ptr<Window>> m_records;
    std::array<Slot, kSlots> m_cache{};
};

struct WindowTable {
    WindowRecords windows;
    uintptr_t nextId = 1;
    std::vector<HWND> topLevels;  // z-order, bottom first
    std::unordered_map<std::wstring, WNDPROC> classes;
    // Classes whose windows take a quick second tap as WM_LBUTTONDBLCLK; others get two downs.
    std::unordered_set<std::wstring> doubleClickClasses;
    HWND desktop = nullptr;
    HWND focus = nullptr;
    HWND active = nullptr;
    HWND capture = nullptr;
    // The thread that started the window system; none before the start and after the shutdown.
    std::thread::id windowThread;
};

WindowTable& Table();
// nullptr for a stale or foreign handle. Debug builds assert that the caller is the window
// thread: every other thread reaches windows by posting.
Window* Find(HWND wnd);
// The top-level window that holds `wnd` (itself when it is top-level).
HWND TopLevelOf(HWND wnd);
// Offset of the window's client origin inside its top-level window's surface.
POINT OffsetInTopLevel(HWND wnd);
// Screen rectangle of a window.
RECT ScreenRect(HWND wnd);
// True when `wnd` is `ancestor` or lies below it.
bool IsSelfOrDescendant(HWND ancestor, HWND wnd);

// Messages and notifications the window parts give one another.
void MarkScreenDirty(const RECT& screenRect);
void ForgetTimersOf(HWND wnd);
void ForgetHotKeysOf(HWND wnd);
void ForgetWindowLiveness(HWND wnd);
void RecordWindowLiveness(HWND wnd);
// After the active window went away or was hidden: activates `preferred` (the owner) when it can
// take activation, else the highest visible enabled top-level window, else nothing.
void ActivateBestWindow(HWND preferred);
// The window can take activation: top-level, enabled and not marked WS_EX_NOACTIVATE.
bool CanActivate(HWND wnd);
// Sends the shell's topLevelChanged for top-level windows.
void NotifyTopLevelChanged(HWND wnd);
// Puts a top-level window at the top of its band (topmost windows stay above the rest).
void RaiseTopLevel(HWND wnd);

}  // namespace user::detail
