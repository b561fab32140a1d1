/*
 * Creates or loads bitmaps and hands each new handle to Attach, whose result is the success value.
 * The handle is kept in the base class as a general GDI handle and cast back on use.
 */
#include "platform/toolkit/CBitmap.h"

#include "platform/gdi/DeviceContext.h"
#include "platform/toolkit/AfxGlobals.h"
#include "platform/toolkit/CDC.h"
#include "platform/toolkit/TemporaryObjects.h"

TOOLKIT_TEMPORARY_FROM_HANDLE(CBitmap, HBITMAP, HGDIOBJ, &CGdiObject::m_hObject)

BOOL CBitmap::LoadBitmap(UINT id) {
    return Attach(::LoadBitmap(AfxGetResourceHandle(), static_cast<int>(id)));
}

// A null `dc` is passed on as a null handle rather than dereferenced.
BOOL CBitmap::CreateCompatibleBitmap(CDC* dc, int width, int height) {
    return Attach(::CreateCompatibleBitmap(dc ? dc->m_hDC : nullptr, width, height));
}

int CBitmap::GetBitmap(BITMAP* info) const {
    return GetObject(sizeof(BITMAP), info);
}

CBitmap::operator HBITMAP() const {
    return static_cast<HBITMAP>(m_hObject);
}
