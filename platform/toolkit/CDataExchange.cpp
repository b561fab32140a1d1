/*
 * Moves values between dialog controls and variables in the direction set by m_bSaveAndValidate:
 * nonzero reads the control, zero writes it. CDialog::UpdateData builds the exchange object and
 * hands it to DoDataExchange, where a dialog calls these functions with its control ids.
 */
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

void DDX_Text(CDataExchange* dx, int id, CString& value) {
    HWND control = dx->PrepareCtrl(id);
    if (dx->m_bSaveAndValidate) {
        CWnd::FromHandle(control)->GetWindowText(value);
    } else {
        ::SetWindowText(control, value);
    }
}

void DDX_Text(CDataExchange* dx, int id, int& value) {
    // Called only for its assertion; the calls below find the control by id themselves.
    dx->PrepareCtrl(id);
    if (dx->m_bSaveAndValidate) {
        // TRUE accepts a minus sign. Without a success pointer, text that is no number arrives as
        // 0, just like a typed 0.
        value = static_cast<int>(::GetDlgItemInt(dx->m_pDlgWnd->m_hWnd, id, nullptr, TRUE));
    } else {
        ::SetDlgItemInt(dx->m_pDlgWnd->m_hWnd, id, static_cast<UINT>(value), TRUE);
    }
}

void DDX_Text(CDataExchange* dx, int id, UINT& value) {
    dx->PrepareCtrl(id);
    if (dx->m_bSaveAndValidate) {
        value = ::GetDlgItemInt(dx->m_pDlgWnd->m_hWnd, id, nullptr, FALSE);
    } else {
        ::SetDlgItemInt(dx->m_pDlgWnd->m_hWnd, id, value, FALSE);
    }
}

void DDX_Check(CDataExchange* dx, int id, int& value) {
    HWND control = dx->PrepareCtrl(id);
    if (dx->m_bSaveAndValidate) {
        // The value is the check state, not a plain boolean: a three-state box can give 2
        // (BST_INDETERMINATE).
        value = static_cast<int>(::SendMessage(control, BM_GETCHECK, 0, 0));
    } else {
        ::SendMessage(control, BM_SETCHECK, static_cast<WPARAM>(value), 0);
    }
}
