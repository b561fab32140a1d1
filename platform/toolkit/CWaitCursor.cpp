/*
 * Shows the wait cursor through the application object when one is registered, so that nested uses
 * are counted there. Otherwise it sets the cursor directly and keeps the previous one in a
 * file-wide variable for the destructor.
 */
#include "platform/toolkit/CWaitCursor.h"

#include "platform/toolkit/AfxGlobals.h"
#include "platform/toolkit/CWinApp.h"

namespace {

// Without an application object the cursor is still shown, just not counted.
HCURSOR g_cursorBefore = nullptr;

}  // namespace

CWaitCursor::CWaitCursor() {
    if (CWinApp* app = AfxGetApp()) {
        app->BeginWaitCursor();
    } else {
        g_cursorBefore = ::SetCursor(::LoadCursor(nullptr, IDC_WAIT));
    }
}

CWaitCursor::~CWaitCursor() {
    if (CWinApp* app = AfxGetApp()) {
        app->EndWaitCursor();
    } else {
        ::SetCursor(g_cursorBefore);
    }
}

void CWaitCursor::Restore() {
    if (CWinApp* app = AfxGetApp()) {
        app->RestoreWaitCursor();
    } else {
        ::SetCursor(::LoadCursor(nullptr, IDC_WAIT));
    }
}
