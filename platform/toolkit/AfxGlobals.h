#pragma once
// The process-wide functions of the toolkit.
#include "platform/kernel/Types.h"
#include "platform/user/Messages.h"

class CWinApp;
class CWnd;

CWinApp* AfxGetApp();
// The application's main window, nullptr before there is one.
CWnd* AfxGetMainWnd();
HINSTANCE AfxGetInstanceHandle();
HINSTANCE AfxGetResourceHandle();
// A modal message box owned by the main window, captioned with the application's name.
int AfxMessageBox(LPCTSTR text, UINT type = MB_OK, UINT helpId = 0);
int AfxMessageBox(UINT stringId, UINT type = MB_OK, UINT helpId = 0);
// The program's main(): InitInstance, then the message loop if it returned TRUE. Returns the exit
// code. The host and the window system must be set up before.
int AfxWinMain();
