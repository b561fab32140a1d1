#pragma once
// Owner of one graphics object: the destructor deletes what the object holds (stock objects are
// never deleted by the system).
#include "platform/gdi/Gdi.h"
#include "platform/toolkit/CObject.h"

class CGdiObject : public CObject {
  public:
    CGdiObject() = default;
    ~CGdiObject() override;

    HGDIOBJ m_hObject = nullptr;

    static CGdiObject* FromHandle(HGDIOBJ object);
    HGDIOBJ GetSafeHandle() const { return m_hObject; }
    BOOL Attach(HGDIOBJ object);
    HGDIOBJ Detach();
    BOOL DeleteObject();
    int GetObject(int size, void* out) const;
};
