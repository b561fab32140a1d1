/*
 * Fills in the shell's menu bar request, with the bar's resource taken from the application's own
 * instance, and reports a failure.
 */
#include "app/SoftKeyBar.h"

#include "app/Toolkit.h"
#include "platform/shell/MenuBar.h"

bool CreateSoftKeyBar(HWND wnd, int barId) {
    SHMENUBARINFO mbi{};
    mbi.cbSize = kMenuBarInfoSize;
    mbi.hwndParent = wnd;
    mbi.nToolBarId = static_cast<UINT>(barId);
    mbi.hInstRes = AfxGetInstanceHandle();
    if (SHCreateMenuBar(&mbi)) return true;
    AfxMessageBox(L"Could not create soft key bar.", MB_OK);
    return false;
}
