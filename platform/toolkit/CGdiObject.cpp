/*
 * Moves one graphics handle in and out of an owning object. Deletion goes through Detach, so the
 * member is already null when the system call runs.
 */
#include "platform/toolkit/CGdiObject.h"

#include "platform/gdi/DeviceContext.h"
#include "platform/toolkit/AfxDebug.h"
#include "platform/toolkit/TemporaryObjects.h"

TOOLKIT_TEMPORARY_FROM_HANDLE(CGdiObject, HGDIOBJ, HGDIOBJ, &CGdiObject::m_hObject)

CGdiObject::~CGdiObject() {
    DeleteObject();
}

BOOL CGdiObject::Attach(HGDIOBJ object) {
    ASSERT(m_hObject == nullptr);
    m_hObject = object;
    return object != nullptr;
}

HGDIOBJ CGdiObject::Detach() {
    HGDIOBJ object = m_hObject;
    m_hObject = nullptr;
    return object;
}

BOOL CGdiObject::DeleteObject() {
    // An empty object reports FALSE, so the destructor does nothing after Detach or an earlier
    // delete.
    if (!m_hObject) return FALSE;
    return ::DeleteObject(Detach());
}

int CGdiObject::GetObject(int size, void* out) const {
    return ::GetObject(m_hObject, size, out);
}
