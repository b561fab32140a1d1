#pragma once
// The component calls the program makes: per-thread initialisation, class look-up by
// programmatic name and creation of an object. Components are classes of our own registered
// in this process (RegisterComClass); nothing is loaded from outside.
#include <functional>

#include "platform/kernel/Guid.h"
#include "platform/kernel/HResult.h"
#include "platform/kernel/Types.h"

using REFCLSID = const CLSID&;
using REFIID = const IID&;

constexpr IID IID_IUnknown = {0x00000000, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};

struct IUnknown {
    virtual HRESULT QueryInterface(REFIID iid, void** object) = 0;
    virtual ULONG AddRef() = 0;
    virtual ULONG Release() = 0;

  protected:
    ~IUnknown() = default;
};

constexpr DWORD COINIT_MULTITHREADED = 0x0;
constexpr DWORD COINIT_APARTMENTTHREADED = 0x2;
constexpr DWORD CLSCTX_INPROC_SERVER = 0x1;

// S_OK for the first call of a thread, S_FALSE for a nested one in the same model,
// RPC_E_CHANGED_MODE for another model. Each success wants one CoUninitialize.
HRESULT CoInitializeEx(void* reserved, DWORD model);
void CoUninitialize();
// CO_E_CLASSSTRING for a name no component registered.
HRESULT CLSIDFromProgID(LPCWSTR progId, CLSID* clsid);
// CO_E_NOTINITIALIZED on a thread without CoInitializeEx, REGDB_E_CLASSNOTREG for an unknown
// class; otherwise what the new object's QueryInterface answers for `iid`.
HRESULT CoCreateInstance(REFCLSID clsid, IUnknown* outer, DWORD context, REFIID iid, void** object);

namespace kernel {
// Makes a class available to CLSIDFromProgID and CoCreateInstance. The factory returns a new
// object with one reference, or null.
using ComFactory = std::function<IUnknown*()>;
void RegisterComClass(LPCWSTR progId, const CLSID& clsid, ComFactory factory);
}  // namespace kernel
