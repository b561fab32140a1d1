/*
 * Maps handle numbers to shared objects in one process-wide table, and keeps a last error for each
 * thread. FindObject hands out a shared reference, so an object found by one thread outlives a
 * RemoveObject on another. CloseHandle reports a failed removal as ERROR_INVALID_HANDLE.
 */
#include "platform/kernel/KernelObjects.h"

#include <mutex>
#include <unordered_map>

#include "platform/kernel/Handles.h"

namespace kernel::detail {
namespace {

struct Table {
    std::mutex mutex;
    std::unordered_map<uintptr_t, std::shared_ptr<Object>> objects;
    uintptr_t next = 0x10000;  // far from null, the pseudo handles and INVALID_HANDLE_VALUE
};

Table& TheTable() {
    static Table table;
    return table;
}

}  // namespace

HANDLE AddObject(std::shared_ptr<Object> object) {
    Table& table = TheTable();
    std::lock_guard lock(table.mutex);
    const uintptr_t handle = table.next;
    // Numbers are not handed out again after removal, so a stale handle does not name a newer
    // object.
    table.next += 4;
    table.objects.emplace(handle, std::move(object));
    return reinterpret_cast<HANDLE>(handle);
}

std::shared_ptr<Object> FindObject(HANDLE handle) {
    Table& table = TheTable();
    std::lock_guard lock(table.mutex);
    const auto it = table.objects.find(reinterpret_cast<uintptr_t>(handle));
    return it == table.objects.end() ? nullptr : it->second;
}

bool RemoveObject(HANDLE handle) {
    std::shared_ptr<Object> released;  // destroyed after the lock is given up
    Table& table = TheTable();
    // Declared after released and so destroyed before it: the object's destructor may use the
    // table again without deadlock.
    std::lock_guard lock(table.mutex);
    const auto it = table.objects.find(reinterpret_cast<uintptr_t>(handle));
    if (it == table.objects.end()) return false;
    released = std::move(it->second);
    table.objects.erase(it);
    return true;
}

}  // namespace kernel::detail

namespace {
thread_local DWORD t_lastError = 0;
}

DWORD GetLastError() {
    return t_lastError;
}
void SetLastError(DWORD error) {
    t_lastError = error;
}

BOOL CloseHandle(HANDLE handle) {
    if (kernel::detail::RemoveObject(handle)) return TRUE;
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
}
