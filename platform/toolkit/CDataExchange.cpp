#include "platform/toolkit/CDataExchange.h"

#include "platform/toolkit/AfxDebug.h"
#include "platform/toolkit/CWnd.h"

HWND CDataExchange::PrepareCtrl(int id) {
    HWND control = ::GetDlgItem(m_pDlgWnd->m_hWnd, id);
    ASSERT(control != nullptr);  // the template has no control with this id
    return control;
}

void DDX_Control(CDataExchange* dx, int id, CWnd& control) {
    // The exchange runs again on each UpdateData, in both directions, so a control bound by an
    // earlier pass must not be subclassed twice.
    if (control.m_hWnd) return;
    VERIFY(control.SubclassWindow(dx->PrepareCtrl(id)));
}
