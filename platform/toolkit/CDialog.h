#pragma once
// A dialog from a template of the installed resource table, modal (DoModal) or modeless
// (Create). The object binds to the dialog window when WM_INITDIALOG arrives.
//
// Menu commands (ids 32768..61439) that an owned dialog does not handle go on to its owner and
// are handled there as if chosen there.
#include "platform/toolkit/CWnd.h"

class CDataExchange;

class CDialog : public CWnd {
  public:
    CDialog() = default;
    explicit CDialog(UINT templateId, CWnd* parent = nullptr);

    virtual INT_PTR DoModal();
    // A modeless dialog; it lives until it is destroyed (OnOK and OnCancel keep it).
    virtual BOOL Create(UINT templateId, CWnd* parent = nullptr);
    using CWnd::Create;
    void EndDialog(int result);
    // FALSE: controls to members (initialisation); TRUE: members from controls.
    BOOL UpdateData(BOOL saveAndValidate = TRUE);

    virtual BOOL OnInitDialog();
    virtual void OnOK();
    virtual void OnCancel();
    BOOL OnCmdMsg(UINT id, int code) override;

    UINT m_nIDTemplate = 0;
    CWnd* m_pParentWnd = nullptr;

  protected:
    virtual void DoDataExchange(CDataExchange* dx);
    afx_msg LRESULT HandleInitDialog(WPARAM wp, LPARAM lp);

    DECLARE_MESSAGE_MAP()

  private:
    friend INT_PTR ToolkitDialogProc(HWND, UINT, WPARAM, LPARAM);
    HWND OwnerWindow(bool modal) const;
    bool m_modal = false;
};

// The dialog procedure of toolkit dialogs: binds the CDialog passed as the creation parameter.
INT_PTR ToolkitDialogProc(HWND dialog, UINT message, WPARAM wp, LPARAM lp);
