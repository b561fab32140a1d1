/*
 * Runs the main dialog modally; FALSE then keeps a further message loop from starting.
 */
#include "app/VorlixApp.h"

#include "app/AppGlobals.h"
#include "app/VorlixDlg.h"

BOOL CVorlixvc4App::InitInstance() {
    InitModulePath();
    CVorlixvc4Dlg dlg;
    m_pMainWnd = &dlg;
    dlg.DoModal();
    m_pMainWnd = nullptr;
    return FALSE;
}
