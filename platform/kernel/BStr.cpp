/*
 * Keeps each string in one heap block behind its length header and hands out the address of the
 * characters, so reading the length or freeing steps back over that header.
 */
#include "platform/kernel/BStr.h"

#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <new>

namespace {

// The length sits in a header before the characters; its size keeps them aligned.
struct Header {
    size_t length;
};
static_assert(sizeof(Header) % alignof(wchar_t) == 0);

Header* HeaderOf(BSTR string) {
    return reinterpret_cast<Header*>(string) - 1;
}

}  // namespace

BSTR SysAllocStringLen(const wchar_t* text, UINT length) {
    // Widening before the + 1 keeps a length of 0xFFFFFFFF from wrapping to 0; the extra character
    // is the terminator.
    void* block = std::malloc(sizeof(Header) + (size_t{length} + 1) * sizeof(wchar_t));
    if (!block) return nullptr;
    Header* header = new (block) Header{length};
    BSTR string = reinterpret_cast<BSTR>(header + 1);
    if (text) {
        std::memcpy(string, text, length * sizeof(wchar_t));
    } else {
        std::wmemset(string, L'\0', length);
    }
    string[length] = L'\0';
    return string;
}

BSTR SysAllocString(const wchar_t* text) {
    if (!text) return nullptr;
    return SysAllocStringLen(text, static_cast<UINT>(std::wcslen(text)));
}

UINT SysStringLen(BSTR string) {
    // Read from the header, so embedded nulls count.
    return string ? static_cast<UINT>(HeaderOf(string)->length) : 0;
}

void SysFreeString(BSTR string) {
    if (string) std::free(HeaderOf(string));
}
