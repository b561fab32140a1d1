#pragma once
// Owners of a component's interface pointer and of an automation string: released when they go.
#include "platform/kernel/BStr.h"
#include "platform/kernel/Com.h"

template <class T>
class CComPtr {
  public:
    CComPtr() = default;
    ~CComPtr() { Release(); }
    CComPtr(const CComPtr&) = delete;
    CComPtr& operator=(const CComPtr&) = delete;

    void Release() {
        if (p) p->Release();
        p = nullptr;
    }
    // For an out parameter; whatever was held is released first.
    T** operator&() {
        Release();
        return &p;
    }
    T* operator->() const { return p; }
    operator T*() const { return p; }

    T* p = nullptr;
};

class CComBSTR {
  public:
    CComBSTR() = default;
    explicit CComBSTR(const wchar_t* text) : m_str(SysAllocString(text)) {}
    ~CComBSTR() { SysFreeString(m_str); }
    CComBSTR(const CComBSTR&) = delete;
    CComBSTR& operator=(const CComBSTR&) = delete;

    BSTR* operator&() {
        SysFreeString(m_str);
        m_str = nullptr;
        return &m_str;
    }
    operator BSTR() const { return m_str; }
    UINT Length() const { return SysStringLen(m_str); }

    BSTR m_str = nullptr;
};
