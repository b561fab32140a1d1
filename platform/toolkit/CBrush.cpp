#include "platform/toolkit/CBrush.h"

#include "platform/gdi/DeviceContext.h"
#include "platform/toolkit/TemporaryObjects.h"

TOOLKIT_TEMPORARY_FROM_HANDLE(CBrush, HBRUSH, HGDIOBJ, &CGdiObject::m_hObject)

CBrush::CBrush(COLORREF color) {
    // The result is dropped here; call CreateSolidBrush directly to learn of a failure.
    CreateSolidBrush(color);
}

BOOL CBrush::CreateSolidBrush(COLORREF color) {
    return Attach(::CreateSolidBrush(color));
}

CBrush::operator HBRUSH() const {
    return static_cast<HBRUSH>(m_hObject);
}
