/*
 * Defines the integer, message, geometry, time and handle types, with constexpr helpers that pack
 * and unpack words and colours. Integers that must be 32 bits use fixed-width types, because long
 * is 64 bits on 64-bit Linux. Message parameters and results are pointer-sized, so they can carry
 * an address. Handle targets are only declared, so code that merely passes handles needs no class
 * definitions.
 */
#pragma once
// The handheld's basic types, declared here for our own platform layer.
#include <cstddef>
#include <cstdint>

using BYTE = uint8_t;
using WORD = uint16_t;
using DWORD = uint32_t;
using UINT = unsigned int;
using LONG = int32_t;
using ULONG = uint32_t;
using BOOL = int;
using TCHAR = wchar_t;
using WCHAR = wchar_t;
using LPTSTR = wchar_t*;
using LPCTSTR = const wchar_t*;
using LPWSTR = wchar_t*;
using LPCWSTR = const wchar_t*;
using WPARAM = uintptr_t;
using LPARAM = intptr_t;
using LRESULT = intptr_t;
using INT_PTR = intptr_t;
using UINT_PTR = uintptr_t;
using COLORREF = DWORD;  // 0x00BBGGRR
using HRESULT = int32_t;

#ifndef TRUE
// The guard tests TRUE alone, so a header that defines TRUE earlier must define FALSE too.
#define TRUE 1
#define FALSE 0
#endif
#define _T(x) L##x

// Red sits in the lowest byte: RGB(0x12, 0x34, 0x56) is 0x00563412.
constexpr COLORREF RGB(BYTE r, BYTE g, BYTE b) {
    return static_cast<COLORREF>(r) | (static_cast<COLORREF>(g) << 8) |
           (static_cast<COLORREF>(b) << 16);
}
constexpr BYTE GetRValue(COLORREF c) {
    return static_cast<BYTE>(c);
}
constexpr BYTE GetGValue(COLORREF c) {
    return static_cast<BYTE>(c >> 8);
}
constexpr BYTE GetBValue(COLORREF c) {
    return static_cast<BYTE>(c >> 16);
}

constexpr WORD LOWORD(uintptr_t v) {
    return static_cast<WORD>(v & 0xFFFF);
}
// Bits above the low 32 are dropped, so a 64-bit parameter yields the same halves as its low
// DWORD.
constexpr WORD HIWORD(uintptr_t v) {
    return static_cast<WORD>((v >> 16) & 0xFFFF);
}
constexpr DWORD MAKELONG(WORD lo, WORD hi) {
    return static_cast<DWORD>(lo) | (static_cast<DWORD>(hi) << 16);
}
constexpr WPARAM MAKEWPARAM(WORD lo, WORD hi) {
    return MAKELONG(lo, hi);
}
constexpr LPARAM MAKELPARAM(WORD lo, WORD hi) {
    return static_cast<LPARAM>(MAKELONG(lo, hi));
}
// Signed coordinates packed in an LPARAM (mouse messages).
constexpr int GET_X_LPARAM(LPARAM l) {
    // The cast through int16_t restores the sign: a low word of 0xFFFF reads as -1, not 65535.
    return static_cast<int16_t>(LOWORD(static_cast<uintptr_t>(l)));
}
constexpr int GET_Y_LPARAM(LPARAM l) {
    return static_cast<int16_t>(HIWORD(static_cast<uintptr_t>(l)));
}

struct POINT {
    LONG x = 0;
    LONG y = 0;
};
struct SIZE {
    LONG cx = 0;
    LONG cy = 0;
};
struct RECT {
    LONG left = 0;
    LONG top = 0;
    LONG right = 0;
    LONG bottom = 0;
};

// A default-constructed value has month and day 0, so it is no valid date until filled.
struct SYSTEMTIME {
    WORD wYear = 0;
    WORD wMonth = 0;      // 1..12
    WORD wDayOfWeek = 0;  // 0 = Sunday
    WORD wDay = 0;
    WORD wHour = 0;
    WORD wMinute = 0;
    WORD wSecond = 0;
    WORD wMilliseconds = 0;
};

// 100-nanosecond intervals since 1601-01-01.
struct FILETIME {
    // The full count is (high << 32) | low; widen the high half to 64 bits before shifting.
    DWORD dwLowDateTime = 0;
    DWORD dwHighDateTime = 0;
};

// Handles. Windows and menus are ids looked up in tables, so a stale handle finds nothing
// instead of freed memory.
struct HWND__;
using HWND = HWND__*;
struct HMENU__;
using HMENU = HMENU__*;
struct HINSTANCE__;
using HINSTANCE = HINSTANCE__*;
struct HKEY__;
using HKEY = HKEY__*;
struct HCURSOR__;
using HCURSOR = HCURSOR__*;

namespace gdi {
class GdiObject;
class Brush;
class Pen;
class Font;
class Bitmap;
class Icon;
class DeviceContext;
}  // namespace gdi
using HGDIOBJ = gdi::GdiObject*;
using HBRUSH = gdi::Brush*;
using HPEN = gdi::Pen*;
using HFONT = gdi::Font*;
using HBITMAP = gdi::Bitmap*;
using HICON = gdi::Icon*;
using HDC = gdi::DeviceContext*;

namespace kernel {
// A HANDLE need not be an address: GetCurrentThread returns a constant cast from an integer, so
// look it up before use.
class KernelObject;
}
using HANDLE = kernel::KernelObject*;

constexpr DWORD INFINITE = 0xFFFFFFFF;
