/*
 * Finds and runs message handlers through tables linked from derived class to base class. OnCmdMsg
 * turns a command into a lookup key, DispatchEntry finds the entry and calls its thunk, and
 * FindEntry does the search.
 */
#include "platform/toolkit/CCmdTarget.h"

const ::toolkit::MessageMap* CCmdTarget::GetThisMessageMap() {
    // The null thunk ends the table, and the null base below ends the chain of maps.
    static const ::toolkit::MessageMapEntry entries[] = {{0, 0, 0, 0, nullptr}};
    static const ::toolkit::MessageMap map = {nullptr, entries};
    return &map;
}

const ::toolkit::MessageMap* CCmdTarget::GetMessageMap() const {
    return GetThisMessageMap();
}

const ::toolkit::MessageMapEntry* CCmdTarget::FindEntry(UINT key, UINT code, UINT id) const {
    // GetMessageMap is virtual, so the search starts at the most derived class and its entries
    // hide equal ones in the bases.
    for (const auto* map = GetMessageMap(); map; map = map->base ? map->base() : nullptr) {
        for (const auto* e = map->entries; e->thunk; ++e) {
            // Both ends of the id range count: an entry for 100 to 110 matches 110 but not 111.
            if (e->message == key && e->code == code && id >= e->firstId && id <= e->lastId) {
                return e;
            }
        }
    }
    return nullptr;
}

bool CCmdTarget::DispatchEntry(UINT key, UINT code, UINT id, UINT message, WPARAM wp, LPARAM lp,
                               LRESULT* result) {
    const auto* entry = FindEntry(key, code, id);
    // Gives the thunk somewhere to write when the caller wants no result.
    LRESULT ignored = 0;
    // A thunk that returns false makes the command unhandled; no further entry is tried.
    return entry && entry->thunk(this, message, wp, lp, result ? result : &ignored);
}

BOOL CCmdTarget::OnCmdMsg(UINT id, int code) {
    return DispatchEntry(WM_COMMAND, static_cast<UINT>(code), id, WM_COMMAND,
                         MAKEWPARAM(static_cast<WORD>(id), static_cast<WORD>(code)), 0, nullptr);
}
