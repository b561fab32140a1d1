#pragma once
// The program file's version resource: a fixed file information record embedded at build time
// in the ELF section ".vorlix_version" (target vorlix_version, cmake/version) and read back
// from the file at the given path, so a file without the record has no version information.
#include "platform/kernel/Types.h"

constexpr DWORD VS_FFI_SIGNATURE = 0xFEEF04BD;
constexpr DWORD VS_FFI_STRUCVERSION = 0x00010000;

struct VS_FIXEDFILEINFO {
    DWORD dwSignature;
    DWORD dwStrucVersion;
    DWORD dwFileVersionMS;  // major << 16 | minor
    DWORD dwFileVersionLS;  // build << 16 | revision
    DWORD dwProductVersionMS;
    DWORD dwProductVersionLS;
    DWORD dwFileFlagsMask;
    DWORD dwFileFlags;
    DWORD dwFileOS;
    DWORD dwFileType;
    DWORD dwFileSubtype;
    DWORD dwFileDateMS;
    DWORD dwFileDateLS;
};

// 0 when the file cannot be read or holds no record. `handle` (may be null) is set to 0.
DWORD GetFileVersionInfoSize(LPCWSTR path, DWORD* handle);
BOOL GetFileVersionInfo(LPCWSTR path, DWORD handle, DWORD size, void* buffer);
// Only the root block "\" is there: the VS_FIXEDFILEINFO inside `block`.
BOOL VerQueryValue(const void* block, LPCWSTR subBlock, void** value, UINT* valueBytes);
