/*
 * Keeps one table of registered classes for the whole process and a count of initialisations for
 * each thread. RegisterComClass fills the table; look-up by name and creation search it, all three
 * under its mutex. Creation also needs a count above zero on the calling thread, while
 * registration and look-up by name do not.
 */
#include "platform/kernel/Com.h"

#include <mutex>
#include <string>
#include <vector>

namespace {

struct ComClass {
    std::wstring progId;
    CLSID clsid;
    kernel::ComFactory factory;
};

struct ComClasses {
    std::mutex mutex;
    std::vector<ComClass> classes;
};

ComClasses& Classes() {
    static ComClasses classes;
    return classes;
}

// The model means something only while the count is above zero; back at zero, the thread may
// initialise again with another model.
struct ThreadApartment {
    int count = 0;
    DWORD model = 0;
};
thread_local ThreadApartment t_apartment;

}  // namespace

HRESULT CoInitializeEx(void*, DWORD model) {
    if (t_apartment.count > 0 && t_apartment.model != model) return RPC_E_CHANGED_MODE;
    t_apartment.model = model;
    return t_apartment.count++ == 0 ? S_OK : S_FALSE;
}

void CoUninitialize() {
    if (t_apartment.count > 0) --t_apartment.count;
}

HRESULT CLSIDFromProgID(LPCWSTR progId, CLSID* clsid) {
    if (!progId || !clsid) return E_INVALIDARG;
    ComClasses& all = Classes();
    std::lock_guard lock(all.mutex);
    for (const ComClass& c : all.classes) {
        if (c.progId == progId) {
            *clsid = c.clsid;
            return S_OK;
        }
    }
    return CO_E_CLASSSTRING;
}

HRESULT CoCreateInstance(REFCLSID clsid, IUnknown* outer, DWORD, REFIID iid, void** object) {
    if (!object) return E_POINTER;
    *object = nullptr;
    if (t_apartment.count == 0) return CO_E_NOTINITIALIZED;
    if (outer) return E_NOTIMPL;
    kernel::ComFactory factory;
    {
        // The factory is copied under the lock and run after it, so it may itself register or
        // create classes without deadlock.
        ComClasses& all = Classes();
        std::lock_guard lock(all.mutex);
        for (const ComClass& c : all.classes)
            if (c.clsid == clsid) factory = c.factory;
    }
    if (!factory) return REGDB_E_CLASSNOTREG;
    IUnknown* created = factory();
    if (!created) return E_OUTOFMEMORY;
    const HRESULT hr = created->QueryInterface(iid, object);
    // Drops the factory's reference, leaving the caller the one QueryInterface took.
    created->Release();
    return hr;
}

namespace kernel {

void RegisterComClass(LPCWSTR progId, const CLSID& clsid, ComFactory factory) {
    ComClasses& all = Classes();
    std::lock_guard lock(all.mutex);
    // Registering a class id again replaces its entry, its old name included.
    std::erase_if(all.classes, [&](const ComClass& c) { return c.clsid == clsid; });
    all.classes.push_back({progId, clsid, std::move(factory)});
}

}  // namespace kernel
