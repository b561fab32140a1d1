/*
 * Answers registry calls from a store held in memory and backed by a file. Opening or creating a
 * key turns a root or an open handle plus a subkey into a store and a full path, refreshes that
 * store from disk and hands out a numbered handle. Setting and querying values then work on the
 * memory copy through that handle, and closing a handle that wrote saves the store. One
 * process-wide table holds the handles, the current store and the last file problem, and its mutex
 * is held for the whole of each operation on it.
 */
#include "platform/kernel/Registry.h"

#include <cerrno>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "platform/kernel/CaseFold.h"
#include "platform/kernel/RegistryStore.h"
#include "platform/kernel/Utf16.h"

namespace {

using kernel::registry::Key;
using kernel::registry::Store;
using kernel::registry::Value;

struct Root {
    HKEY handle;
    const wchar_t* name;
};
const Root kRoots[] = {
    {HKEY_CLASSES_ROOT, L"HKEY_CLASSES_ROOT"},
    {HKEY_CURRENT_USER, L"HKEY_CURRENT_USER"},
    {HKEY_LOCAL_MACHINE, L"HKEY_LOCAL_MACHINE"},
    {HKEY_USERS, L"HKEY_USERS"},
};

struct ErrnoCode {
    int error;
    LONG code;
};
const ErrnoCode kErrnoCodes[] = {
    {ENOENT, ERROR_PATH_NOT_FOUND}, {ENOTDIR, ERROR_PATH_NOT_FOUND},
    {EACCES, ERROR_ACCESS_DENIED},  {EPERM, ERROR_ACCESS_DENIED},
    {EROFS, ERROR_ACCESS_DENIED},   {EISDIR, ERROR_ACCESS_DENIED},
    {ENOSPC, ERROR_DISK_FULL},      {EDQUOT, ERROR_DISK_FULL},
    {EIO, ERROR_WRITE_FAULT},       {ENOMEM, ERROR_NOT_ENOUGH_MEMORY},
};

// An errno value that is not in the table becomes ERROR_GEN_FAILURE.
LONG CodeForErrno(int error) {
    if (error == 0) return ERROR_SUCCESS;
    for (const ErrnoCode& entry : kErrnoCodes) {
        if (entry.error == error) return entry.code;
    }
    return ERROR_GEN_FAILURE;
}

bool IsStringType(DWORD type) {
    return type == REG_SZ || type == REG_EXPAND_SZ || type == REG_MULTI_SZ;
}

// Keeps a path instead of a Key pointer, so each call looks the key up afresh. The shared pointer
// keeps this handle's store alive after the registry has moved to another one.
struct OpenKey {
    std::shared_ptr<Store> store;
    std::wstring path;
    bool wrote = false;
};

// Open keys are numbers in a table, so a stale or foreign handle finds nothing.
struct Registry {
    std::mutex mutex;
    std::shared_ptr<Store> store;
    std::map<uintptr_t, OpenKey> open;
    uintptr_t nextHandle = 0x1000;
    kernel::registry::StoreProblem problem;

    // Records the problem and returns its code in one step. An error of 0 is recorded too, so a
    // successful save replaces an earlier failure.
    LONG Report(const std::string& path, int error) {
        problem = {path, error};
        return CodeForErrno(error);
    }

    // The store of the file the environment names now (tests move it between runs).
    std::shared_ptr<Store> CurrentStore() {
        const std::string path = kernel::registry::DefaultStorePath();
        if (!store || store->FilePath() != path) store = std::make_shared<Store>(path);
        return store;
    }

    // The pointer leads into the map: use it only while the mutex is held and before the entry is
    // erased.
    OpenKey* Find(HKEY key) {
        const auto it = open.find(reinterpret_cast<uintptr_t>(key));
        return it == open.end() ? nullptr : &it->second;
    }

    HKEY Add(OpenKey key) {
        // The number only counts up and a closed one is not put back, so an old handle does not
        // come to mean a newer key.
        const uintptr_t handle = nextHandle++;
        open.emplace(handle, std::move(key));
        return reinterpret_cast<HKEY>(handle);
    }
};

Registry& TheRegistry() {
    static Registry registry;
    return registry;
}

// Appends the components of `subKey` to `path`, dropping empty ones ("a\\b\\", "\\a").
std::wstring JoinPath(std::wstring path, LPCWSTR subKey) {
    if (!subKey) return path;
    std::wstring_view rest(subKey);
    while (!rest.empty()) {
        const size_t slash = rest.find(L'\\');
        const std::wstring_view part = rest.substr(0, slash);
        if (!part.empty()) path.append(L"\\").append(part);
        // Needed before the step below: npos + 1 wraps to 0, which would remove nothing and loop
        // forever on the last component.
        if (slash == std::wstring_view::npos) break;
        rest.remove_prefix(slash + 1);
    }
    return path;
}

// The store and full path that (key, subKey) name; false for an unknown handle.
bool Resolve(Registry& reg, HKEY key, LPCWSTR subKey, std::shared_ptr<Store>* store,
             std::wstring* path) {
    // A root leads to the current store, but an open key passes on its own, so its subkeys stay in
    // the same store even if the environment names another file meanwhile.
    for (const Root& root : kRoots) {
        if (root.handle == key) {
            *store = reg.CurrentStore();
            *path = JoinPath(root.name, subKey);
            return true;
        }
    }
    if (const OpenKey* parent = reg.Find(key)) {
        *store = parent->store;
        *path = JoinPath(parent->path, subKey);
        return true;
    }
    return false;
}

// A null name means the same as an empty one, the default value. A null key is accepted so that a
// failed key lookup can be passed straight in. The pointer leads into `key->values` and does not
// outlast a change to that list.
Value* FindValue(Key* key, LPCWSTR name) {
    if (!key) return nullptr;
    const std::wstring_view wanted = name ? name : L"";
    for (Value& value : key->values) {
        if (kernel::EqualsNoCase(value.name, wanted)) return &value;
    }
    return nullptr;
}

// Hands a stored value to the caller, strings as wchar_t, with the size rules of a query.
LONG DeliverData(const Value& value, LPDWORD type, LPBYTE data, LPDWORD dataBytes) {
    if (data && !dataBytes) return ERROR_INVALID_PARAMETER;
    std::wstring text;
    const BYTE* bytes = value.data.data();
    size_t size = value.data.size();
    if (IsStringType(value.type)) {
        text = kernel::Utf16LeToWide(value.data);
        bytes = reinterpret_cast<const BYTE*>(text.data());
        // Sizes count the caller's characters, not the stored ones: "ab" with its terminator is 6
        // bytes in the store and 12 here where wchar_t has 4 bytes.
        size = text.size() * sizeof(wchar_t);
    }
    if (type) *type = value.type;
    if (!dataBytes) return ERROR_SUCCESS;
    // Read before it is overwritten with the real size, which the caller receives even when the
    // buffer turns out too small.
    const DWORD capacity = *dataBytes;
    *dataBytes = static_cast<DWORD>(size);
    if (!data) return ERROR_SUCCESS;
    if (capacity < size) return ERROR_MORE_DATA;
    if (size > 0) std::memcpy(data, bytes, size);
    return ERROR_SUCCESS;
}

LONG OpenOrCreate(HKEY key, LPCWSTR subKey, bool create, PHKEY result, LPDWORD disposition) {
    if (!result) return ERROR_INVALID_PARAMETER;
    *result = nullptr;
    Registry& reg = TheRegistry();
    std::lock_guard lock(reg.mutex);
    std::shared_ptr<Store> store;
    std::wstring path;
    if (!Resolve(reg, key, subKey, &store, &path)) return ERROR_INVALID_HANDLE;
    if (create) {
        // Only creating prepares the folder; a plain open leaves the disk as it is.
        if (const int error = store->PrepareFolder()) return reg.Report(store->Folder(), error);
    }
    if (const int error = store->Refresh()) return reg.Report(store->FilePath(), error);
    // Both file steps have succeeded, so an older problem no longer applies, even if the key is
    // then not found.
    reg.problem = {};

    bool created = false;
    if (create) {
        store->FindOrCreate(path, &created);
    } else if (!store->Find(path)) {
        return ERROR_FILE_NOT_FOUND;
    }
    // A new key holds nothing, so it is written with its first value rather than at its close:
    // a first start then writes no file (and waits for no disk) before its first frame.
    if (disposition) *disposition = created ? REG_CREATED_NEW_KEY : REG_OPENED_EXISTING_KEY;
    *result = reg.Add(OpenKey{store, path});
    return ERROR_SUCCESS;
}

}  // namespace

namespace kernel::registry {

// Only the registry's own reference goes: open handles keep using the old store, while the next
// call through a root makes a new one.
void ForgetStore() {
    Registry& reg = TheRegistry();
    std::lock_guard lock(reg.mutex);
    reg.store.reset();
    reg.problem = {};
}

StoreProblem LastStoreProblem() {
    Registry& reg = TheRegistry();
    std::lock_guard lock(reg.mutex);
    return reg.problem;
}

}  // namespace kernel::registry

// The unnamed arguments have no effect; in particular, the access mask does not limit what the
// handle can do.
LONG RegCreateKeyEx(HKEY key, LPCWSTR subKey, DWORD, LPWSTR, DWORD, REGSAM, LPSECURITY_ATTRIBUTES,
                    PHKEY result, LPDWORD disposition) {
    return OpenOrCreate(key, subKey, true, result, disposition);
}

LONG RegCloseKey(HKEY key) {
    Registry& reg = TheRegistry();
    std::lock_guard lock(reg.mutex);
    const auto it = reg.open.find(reinterpret_cast<uintptr_t>(key));
    if (it == reg.open.end()) return ERROR_INVALID_HANDLE;
    // Moved out before the erase, since the save below still needs the store. The handle is
    // therefore gone whether or not the save succeeds.
    const OpenKey closing = std::move(it->second);
    reg.open.erase(it);
    if (!closing.wrote) return ERROR_SUCCESS;
    return reg.Report(closing.store->FilePath(), closing.store->Save());
}

LONG RegSetValueEx(HKEY key, LPCWSTR name, DWORD, DWORD type, const BYTE* data, DWORD dataBytes) {
    if (!data && dataBytes > 0) return ERROR_INVALID_PARAMETER;
    Registry& reg = TheRegistry();
    std::lock_guard lock(reg.mutex);
    OpenKey* open = reg.Find(key);
    if (!open) return ERROR_INVALID_HANDLE;

    Value value{name ? name : L"", type, {}};
    if (IsStringType(type)) {
        // The division rounds down, so trailing bytes that do not fill a whole wchar_t are
        // dropped: 10 bytes give 2 characters of 4 bytes.
        std::wstring text(dataBytes / sizeof(wchar_t), L'\0');
        if (!text.empty()) std::memcpy(text.data(), data, text.size() * sizeof(wchar_t));
        value.data = kernel::WideToUtf16Le(text);
    } else if (dataBytes > 0) {
        value.data.assign(data, data + dataBytes);
    }

    bool created = false;
    Key& target = open->store->FindOrCreate(open->path, &created);
    if (Value* existing = FindValue(&target, name)) {
        existing->type = value.type;
        existing->data = std::move(value.data);  // the name keeps the case it was first given
    } else {
        target.values.push_back(std::move(value));
    }
    open->store->MarkChanged();
    // Makes the close of this handle save the store; until then the value is only in memory.
    open->wrote = true;
    return ERROR_SUCCESS;
}

LONG RegQueryValueEx(HKEY key, LPCWSTR name, LPDWORD, LPDWORD type, LPBYTE data,
                     LPDWORD dataBytes) {
    Registry& reg = TheRegistry();
    std::lock_guard lock(reg.mutex);
    OpenKey* open = reg.Find(key);
    if (!open) return ERROR_INVALID_HANDLE;
    // Looks in memory without refreshing from disk. A key that is gone and a value that was never
    // set both end as ERROR_FILE_NOT_FOUND.
    const Value* value = FindValue(open->store->Find(open->path), name);
    if (!value) return ERROR_FILE_NOT_FOUND;
    return DeliverData(*value, type, data, dataBytes);
}
