#pragma once
// The registry file's text form, as a registry export writes it:
//
//   Windows Registry Editor Version 5.00
//
//   [HKEY_LOCAL_MACHINE\Software\Vorlix]
//   "nMin1"=dword:00000001
//   "bCountUp"=hex(4):01
//   "pAlarmName"="/usr/share/vorlix/alarm.wav"
//
// Types and byte sizes survive exactly: dword: only for four-byte REG_DWORD, a quoted string
// only for a well-formed terminated REG_SZ, hex(N): for everything else.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/kernel/Types.h"

namespace kernel::registry {

struct Value {
    std::wstring name;  // empty for the default value ("@")
    DWORD type = 0;
    std::vector<uint8_t> data;  // as stored: strings are UTF-16LE
};

struct Key {
    std::wstring path;  // full path with its root, e.g. HKEY_LOCAL_MACHINE\Software\Vorlix
    std::vector<Value> values;
};

struct ParsedFile {
    std::vector<Key> keys;
    // Lines that could not be taken (1-based numbers of their first physical line); the
    // values of every other line are in `keys`.
    std::vector<int> badLines;
    bool headerMissing = false;
    bool Malformed() const { return headerMissing || !badLines.empty(); }
};

ParsedFile ParseRegistryFile(std::string_view bytes);
std::string FormatRegistryFile(const std::vector<Key>& keys);

}  // namespace kernel::registry
