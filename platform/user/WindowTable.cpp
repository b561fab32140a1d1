#include "platform/user/WindowTable.h"

#include "platform/gdi/Font.h"

namespace user::detail {

void FontDeleter::operator()(HFONT font) const {
    DeleteObject(font);
}

WindowTable& Table() {
    static WindowTable table;
    return table;
}

Window* Find(HWND wnd) {
    auto& windows = Table().windows;
    auto it = windows.find(reinterpret_cast<uintptr_t>(wnd));
    return it == windows.end() ? nullptr : it->second.get();
}

HWND TopLevelOf(HWND wnd) {
    Window* w = Find(wnd);
    while (w && w->IsChild()) w = Find(w->parent);
    return w ? w->handle : nullptr;
}

POINT OffsetInTopLevel(HWND wnd) {
    POINT offset{};
    for (Window* w = Find(wnd); w && w->IsChild(); w = Find(w->parent)) {
        offset.x += w->rect.left;
        offset.y += w->rect.top;
    }
    return offset;
}

RECT ScreenRect(HWND wnd) {
    Window* w = Find(wnd);
    if (!w) return {};
    RECT rc{0, 0, w->Width(), w->Height()};
    POINT offset = OffsetInTopLevel(wnd);
    Window* top = Find(TopLevelOf(wnd));
    OffsetRect(&rc, offset.x + top->rect.left, offset.y + top->rect.top);
    return rc;
}

bool IsSelfOrDescendant(HWND ancestor, HWND wnd) {
    for (Window* w = Find(wnd); w; w = w->IsChild() ? Find(w->parent) : nullptr) {
        if (w->handle == ancestor) return true;
    }
    return false;
}

}  // namespace user::detail

using namespace user::detail;

BOOL RegisterClass(const wchar_t* className, WNDPROC proc) {
    if (!className || !proc) return FALSE;
    Table().classes[className] = proc;
    return TRUE;
}

BOOL SetClassDoubleClicks(const wchar_t* className, BOOL wants) {
    if (!className) return FALSE;
    if (wants)
        Table().doubleClickClasses.insert(className);
    else
        Table().doubleClickClasses.erase(className);
    return TRUE;
}
