/*
 * Borrows a window's DC and returns it; Detach keeps the base destructor from deleting it.
 */
#include "platform/toolkit/CClientDC.h"

#include "platform/toolkit/CWnd.h"

CClientDC::CClientDC(CWnd* wnd) : m_hWnd(wnd ? wnd->m_hWnd : nullptr) {
    Attach(::GetDC(m_hWnd));
}

CClientDC::~CClientDC() {
    if (m_hDC) ::ReleaseDC(m_hWnd, Detach());
}
