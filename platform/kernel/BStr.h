#pragma once
// Length-counted wide strings of the automation calls: the length is kept in front of the
// characters, which stay zero-terminated, so a BSTR reads as a plain wide string too. Null is
// the empty string.
#include "platform/kernel/Types.h"

using BSTR = wchar_t*;

// A copy of `text` (null for null), or null when memory runs out.
BSTR SysAllocString(const wchar_t* text);
// `length` characters of `text`, or as many zeros when `text` is null.
BSTR SysAllocStringLen(const wchar_t* text, UINT length);
UINT SysStringLen(BSTR string);
void SysFreeString(BSTR string);
