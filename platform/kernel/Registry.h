#pragma once
// The handheld's registry calls over a file store: every key lives in
// $XDG_CONFIG_HOME/vorlix/registry.reg (default ~/.config/vorlix/registry.reg), a text file in
// the format of a registry export that a user may read and edit. The file is read when a key
// is opened or created (again only if it changed on disk) and replaced atomically when a key
// that was written is closed.
//
// String data (REG_SZ, REG_EXPAND_SZ, REG_MULTI_SZ) crosses these calls as wchar_t text and
// sizes count sizeof(wchar_t) bytes per character, so `sizeof(buffer)` of a wchar_t buffer is
// always a safe size. It is stored as UTF-16LE, as on the handheld: a REG_SZ of n characters
// with its terminator is 2n+2 bytes in the file. All other types pass their bytes unchanged.
#include "platform/kernel/Errors.h"
#include "platform/kernel/Types.h"

using REGSAM = DWORD;
using PHKEY = HKEY*;
using LPDWORD = DWORD*;
using LPBYTE = BYTE*;
using LPSECURITY_ATTRIBUTES = void*;

inline const HKEY HKEY_CLASSES_ROOT = reinterpret_cast<HKEY>(static_cast<uintptr_t>(0x80000000));
inline const HKEY HKEY_CURRENT_USER = reinterpret_cast<HKEY>(static_cast<uintptr_t>(0x80000001));
inline const HKEY HKEY_LOCAL_MACHINE = reinterpret_cast<HKEY>(static_cast<uintptr_t>(0x80000002));
inline const HKEY HKEY_USERS = reinterpret_cast<HKEY>(static_cast<uintptr_t>(0x80000003));

constexpr DWORD REG_NONE = 0;
constexpr DWORD REG_SZ = 1;
constexpr DWORD REG_EXPAND_SZ = 2;
constexpr DWORD REG_BINARY = 3;
constexpr DWORD REG_DWORD = 4;
constexpr DWORD REG_MULTI_SZ = 7;
constexpr DWORD REG_QWORD = 11;

constexpr DWORD REG_CREATED_NEW_KEY = 1;
constexpr DWORD REG_OPENED_EXISTING_KEY = 2;

constexpr REGSAM KEY_QUERY_VALUE = 0x0001;
constexpr REGSAM KEY_SET_VALUE = 0x0002;
constexpr REGSAM KEY_READ = 0x20019;
constexpr REGSAM KEY_WRITE = 0x20006;
constexpr REGSAM KEY_ALL_ACCESS = 0xF003F;

// Creates the key (and the store's folder) or opens it. Fails when the folder cannot be
// created or written, or the file cannot be read. `disposition` may be null.
LONG RegCreateKeyEx(HKEY key, LPCWSTR subKey, DWORD reserved, LPWSTR keyClass, DWORD options,
                    REGSAM access, LPSECURITY_ATTRIBUTES security, PHKEY result,
                    LPDWORD disposition);
// Saves the store when this handle wrote anything; a failed save leaves the old file and
// returns its error (the handle is closed either way, the values stay in memory).
LONG RegCloseKey(HKEY key);
// A null or empty name is the key's default value.
LONG RegSetValueEx(HKEY key, LPCWSTR name, DWORD reserved, DWORD type, const BYTE* data,
                   DWORD dataBytes);
// With `data` null, *dataBytes receives the size; with a buffer smaller than the data,
// ERROR_MORE_DATA and the size needed. `type` and `dataBytes` may be null when not wanted.
LONG RegQueryValueEx(HKEY key, LPCWSTR name, LPDWORD reserved, LPDWORD type, LPBYTE data,
                     LPDWORD dataBytes);
