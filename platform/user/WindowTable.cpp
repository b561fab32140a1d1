/*
 * Keeps the single table of window state and turns handles into records. A handle is just a
 * number: Find casts it to an id, which WindowRecords looks up in its cache and then in its map.
 * The returned pointer is good only until that id is erased, so code that sends messages must call
 * Find again. The tree walks climb through parent handles and stop at the first window without
 * WS_CHILD.
 */
#include "platform/user/WindowTable.h"

#include <cassert>

#include "platform/gdi/Font.h"

namespace user::detail {
namespace {

[[maybe_unused]] bool OnWindowThread() {
    // Before the window system starts there is no owner thread, and any thread passes.
    const std::thread::id owner = Table().windowThread;
    return owner == std::thread::id() || owner == std::this_thread::get_id();
}

}  // namespace

void FontDeleter::operator()(HFONT font) const {
    DeleteObject(font);
}

WindowTable& Table() {
    static WindowTable table;
    return table;
}

void WindowRecords::emplace(uintptr_t id, std::unique_ptr<Window>&& window) {
    m_records.emplace(id, std::move(window));
}

void WindowRecords::erase(uintptr_t id) {
    Slot& slot = m_cache[id % kSlots];
    // Without this the cache would still hand out a pointer to the record freed below.
    if (slot.id == id) slot = Slot{};
    m_records.erase(id);
}

void WindowRecords::clear() {
    m_cache.fill(Slot{});
    m_records.clear();
}

Window* WindowRecords::Find(uintptr_t id) {
    Slot& slot = m_cache[id % kSlots];
    // Ids 5 and 261 share slot 5, so the id must match too. The window test keeps an empty slot,
    // whose id is 0, from answering for id 0.
    if (slot.window && slot.id == id) return slot.window;
    auto it = m_records.find(id);
    if (it == m_records.end()) return nullptr;
    slot = Slot{id, it->second.get()};
    return slot.window;
}

Window* Find(HWND wnd) {
    assert(OnWindowThread() && "windows belong to the window thread; other threads post");
    return Table().windows.Find(reinterpret_cast<uintptr_t>(wnd));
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
    // OffsetInTopLevel leaves out the top-level window's own position, so it is added here.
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
