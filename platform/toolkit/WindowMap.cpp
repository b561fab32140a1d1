/*
 * Holds two lookups by HWND: raw pointers that callers add and remove, and wrappers made on demand
 * and owned by a TemporaryMap.
 */
#include "platform/toolkit/WindowMap.h"

#include <unordered_map>

#include "platform/toolkit/CWnd.h"
#include "platform/toolkit/TemporaryObjects.h"

namespace toolkit {
namespace {

std::unordered_map<HWND, CWnd*>& Permanent() {
    static std::unordered_map<HWND, CWnd*> map;
    return map;
}

TemporaryMap<HWND, CWnd>& Temporary() {
    // The member pointer lets the map set m_hWnd in a new wrapper and clear it before destroying
    // the wrapper.
    static TemporaryMap<HWND, CWnd> map(&CWnd::m_hWnd, [] { Temporary().Release(); });
    return map;
}

}  // namespace

CWnd* PermanentWindow(HWND wnd) {
    auto it = Permanent().find(wnd);
    return it == Permanent().end() ? nullptr : it->second;
}

void AddPermanentWindow(HWND wnd, CWnd* object) {
    Permanent()[wnd] = object;
}

void RemovePermanentWindow(HWND wnd) {
    Permanent().erase(wnd);
}

CWnd* TemporaryWindow(HWND wnd) {
    return Temporary().Get(wnd);
}

}  // namespace toolkit
