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
// The owner for a modal window opened on behalf of `start` (nullptr: the main window): the
// window in front when it belongs to start's top-level window, as a screen the main window owns
// does, else that top-level window. Closing the modal window gives the owner back its
// activation, so it must be the window the user was working in.
HWND AfxSafeOwner(HWND start);
// A modal message box owned as AfxSafeOwner says, captioned with the application's name.
int AfxMessageBox(LPCTSTR text, UINT type = MB_OK, UINT helpId = 0);
// The program's main(): InitInstance, then the message loop if it returned TRUE. Returns the exit
// code. The host and the window system must be set up before.
int AfxWinMain();
