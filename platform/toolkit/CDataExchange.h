#pragma once
// Data exchange between a dialog's controls and its members.
#include "platform/toolkit/CString.h"

class CWnd;

class CDataExchange {
  public:
    CDataExchange(CWnd* dialog, BOOL saveAndValidate)
        : m_pDlgWnd(dialog), m_bSaveAndValidate(saveAndValidate) {}
    // The control's window; asserts that the dialog has it.
    HWND PrepareCtrl(int id);

    CWnd* m_pDlgWnd;
    BOOL m_bSaveAndValidate;
};

// Binds `control` to the dialog item (subclasses it) the first time.
void DDX_Control(CDataExchange* dx, int id, CWnd& control);
