/*
 * Events on top of the shared handle table and the shared wait lock. CreateEvent puts an Event in
 * the table, SetEvent sets its flag under WaitMutex and wakes the waiters, and WaitForSingleObject
 * sleeps until the object it looked up reports itself signaled. Named events are found through a
 * map of weak pointers with its own mutex, so two creators of one name get handles to the same
 * object.
 */
#include <map>
#include <mutex>
#include <string>

#include "platform/kernel/KernelObjects.h"
#include "platform/kernel/Threads.h"
#include "platform/kernel/WaitHub.h"

namespace {

using kernel::detail::WaitMutex;

class Event : public kernel::detail::Object {
  public:
    Event(bool manualReset, bool signaled) : m_manualReset(manualReset), m_signaled(signaled) {}
    bool IsSignaled() const override { return m_signaled; }
    // Runs right after a wait saw the flag set, so one signal of an auto-reset event lets one
    // waiter through; a manual-reset event stays signaled for the others.
    void OnWaitSatisfied() override {
        if (!m_manualReset) m_signaled = false;
    }
    void Set(bool signaled) {
        std::lock_guard lock(WaitMutex());
        m_signaled = signaled;
        if (signaled) kernel::detail::WakeWaiters();
    }

  private:
    const bool m_manualReset;
    bool m_signaled;  // guarded by WaitMutex
};

// Named events live while any handle holds them; the name then becomes free again.
struct NamedEvents {
    std::mutex mutex;
    std::map<std::wstring, std::weak_ptr<Event>> byName;
};

NamedEvents& TheNamedEvents() {
    static NamedEvents names;
    return names;
}

BOOL SetState(HANDLE handle, bool signaled) {
    std::shared_ptr<Event> event = kernel::detail::Find<Event>(handle);
    if (!event) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    event->Set(signaled);
    return TRUE;
}

}  // namespace

HANDLE CreateEvent(void*, BOOL manualReset, BOOL initialState, LPCWSTR name) {
    if (!name || !*name) {
        SetLastError(ERROR_SUCCESS);
        return kernel::detail::AddObject(std::make_shared<Event>(manualReset, initialState));
    }
    NamedEvents& names = TheNamedEvents();
    std::lock_guard lock(names.mutex);
    // The names' mutex is held from this lookup to the store below, or two threads could each
    // create the name. An expired slot is reused.
    std::weak_ptr<Event>& slot = names.byName[name];
    // An existing event keeps its reset mode and state; the arguments of this call are ignored.
    if (std::shared_ptr<Event> existing = slot.lock()) {
        SetLastError(ERROR_ALREADY_EXISTS);
        return kernel::detail::AddObject(existing);
    }
    auto event = std::make_shared<Event>(manualReset, initialState);
    slot = event;
    SetLastError(ERROR_SUCCESS);
    return kernel::detail::AddObject(event);
}

BOOL SetEvent(HANDLE event) {
    return SetState(event, true);
}

DWORD WaitForSingleObject(HANDLE handle, DWORD ms) {
    // The calling thread never ends while it waits on itself; that only times out.
    std::shared_ptr<kernel::detail::Object> object =
        handle == GetCurrentThread() ? std::make_shared<kernel::detail::Object>()
                                     : kernel::detail::FindObject(handle);
    if (!object) {
        SetLastError(ERROR_INVALID_HANDLE);
        return WAIT_FAILED;
    }
    // Held through OnWaitSatisfied: were it released after the check, two waiters could take the
    // same auto-reset signal.
    std::unique_lock lock(WaitMutex());
    if (!kernel::detail::WaitUntilReady(lock, ms, [&] { return object->IsSignaled(); })) {
        return WAIT_TIMEOUT;
    }
    object->OnWaitSatisfied();
    return WAIT_OBJECT_0;
}
