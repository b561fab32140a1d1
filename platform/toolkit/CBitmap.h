/*
 * Declares the bitmap wrapper, which adds loading, creation and size queries to the handle kept by
 * CGdiObject.
 */
#pragma once
#include "platform/toolkit/CGdiObject.h"

class CDC;

class CBitmap : public CGdiObject {
  public:
    static CBitmap* FromHandle(HBITMAP bitmap);
    // From the installed resource table.
    BOOL LoadBitmap(UINT id);
    BOOL CreateCompatibleBitmap(CDC* dc, int width, int height);
    int GetBitmap(BITMAP* info) const;
    operator HBITMAP() const;  // NOLINT
};
