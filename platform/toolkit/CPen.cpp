/*
 * Creates pens and leaves their ownership to the CGdiObject base.
 */
#include "platform/toolkit/CPen.h"

#include "platform/gdi/DeviceContext.h"
#include "platform/toolkit/TemporaryObjects.h"

TOOLKIT_TEMPORARY_FROM_HANDLE(CPen, HPEN, HGDIOBJ, &CGdiObject::m_hObject)

CPen::CPen(int style, int width, COLORREF color) {
    CreatePen(style, width, color);
}

BOOL CPen::CreatePen(int style, int width, COLORREF color) {
    // The object must be empty, as Attach asserts; a null handle comes back as FALSE.
    return Attach(::CreatePen(style, width, color));
}
