#include "platform/toolkit/CDialog.h"

#include "platform/toolkit/AfxGlobals.h"
#include "platform/toolkit/CDataExchange.h"

namespace {

constexpr UINT kFirstMenuCommand = 0x8000;
constexpr UINT kLastMenuCommand = 0xEFFF;

}  // namespace

BEGIN_MESSAGE_MAP(CDialog, CWnd)
ON_MESSAGE(WM_INITDIALOG, HandleInitDialog)
ON_COMMAND(IDOK, OnOK)
ON_COMMAND(IDCANCEL, OnCancel)
END_MESSAGE_MAP()

INT_PTR ToolkitDialogProc(HWND dialog, UINT message, WPARAM wp, LPARAM lp) {
    // Everything else reaches the object through its window procedure; the dialog manager's
    // default handling runs when the object leaves a message.
    if (message != WM_INITDIALOG || CWnd::FromHandlePermanent(dialog)) return FALSE;
    auto* object = reinterpret_cast<CDialog*>(lp);
    if (!object || !object->SubclassWindow(dialog)) return FALSE;
    return CallToolkitWindowProc(object, dialog, message, wp, lp);
}

CDialog::CDialog(UINT templateId, CWnd* parent) : m_nIDTemplate(templateId), m_pParentWnd(parent) {}

// A modal dialog belongs to the screen in front, not to the timers screen that handles a command
// routed to it from there: closing the dialog gives its owner the activation back. A modeless
// one (a screen) belongs to the parent it was given.
HWND CDialog::OwnerWindow(bool modal) const {
    if (m_pParentWnd && !modal) return m_pParentWnd->m_hWnd;
    CWnd* main = AfxGetMainWnd();
    if (!m_pParentWnd && (!main || main == this || !::IsWindow(main->m_hWnd))) return nullptr;
    HWND owner = AfxSafeOwner(m_pParentWnd ? m_pParentWnd->m_hWnd : nullptr);
    return owner == m_hWnd ? nullptr : owner;
}

INT_PTR CDialog::DoModal() {
    m_modal = true;
    INT_PTR result =
        ::DialogBoxParam(AfxGetResourceHandle(), static_cast<int>(m_nIDTemplate), OwnerWindow(true),
                         &ToolkitDialogProc, reinterpret_cast<LPARAM>(this));
    m_modal = false;
    return result;
}

BOOL CDialog::Create(UINT templateId, CWnd* parent) {
    m_nIDTemplate = templateId;
    if (parent) m_pParentWnd = parent;
    m_modal = false;
    HWND dialog =
        ::CreateDialogParam(AfxGetResourceHandle(), static_cast<int>(templateId),
                            OwnerWindow(false), &ToolkitDialogProc, reinterpret_cast<LPARAM>(this));
    return dialog != nullptr && m_hWnd == dialog;
}

void CDialog::EndDialog(int result) {
    ::EndDialog(m_hWnd, result);
}

BOOL CDialog::UpdateData(BOOL saveAndValidate) {
    CDataExchange dx(this, saveAndValidate);
    DoDataExchange(&dx);
    return TRUE;
}

void CDialog::DoDataExchange(CDataExchange*) {}

LRESULT CDialog::HandleInitDialog(WPARAM, LPARAM) {
    return OnInitDialog();
}

BOOL CDialog::OnInitDialog() {
    UpdateData(FALSE);
    return TRUE;
}

void CDialog::OnOK() {
    UpdateData(TRUE);
    if (m_modal) EndDialog(IDOK);
}

void CDialog::OnCancel() {
    if (m_modal) EndDialog(IDCANCEL);
}

BOOL CDialog::OnCmdMsg(UINT id, int code) {
    if (CWnd::OnCmdMsg(id, code)) return TRUE;
    if (code != 0 || id < kFirstMenuCommand || id > kLastMenuCommand) return FALSE;
    HWND owner = ::GetWindow(m_hWnd, GW_OWNER);
    if (!owner) return FALSE;
    WPARAM command = MAKEWPARAM(static_cast<WORD>(id), 0);
    if (CWnd* object = CWnd::FromHandlePermanent(owner)) return object->OnCommand(command, 0);
    ::SendMessage(owner, WM_COMMAND, command, 0);
    return TRUE;
}
