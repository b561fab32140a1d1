/*
 * Creates a static control by supplying its window class to CWnd::Create.
 */
#include "platform/toolkit/CStatic.h"

#include "platform/user/ControlMessages.h"

BOOL CStatic::Create(LPCTSTR text, DWORD style, const RECT& rect, CWnd* parent, UINT id) {
    return CWnd::Create(kStaticClass, text, style, rect, parent, id);
}
