#pragma once
// A memory device context holding one bitmap resource. The context outlives a Release so that
// the next Load can reuse it; the bitmap is the object's and is deleted on release.
#include "platform/toolkit/Afx.h"

class BitmapDC {
  public:
    BitmapDC() = default;
    ~BitmapDC();
    BitmapDC(const BitmapDC&) = delete;
    BitmapDC& operator=(const BitmapDC&) = delete;

    // Loads resource `id` into a context compatible with `dc`; false when either is missing.
    bool Load(UINT id, CDC* dc);
    void Release();

    bool IsLoaded() const { return m_bLoaded; }
    int Width() const { return m_nWidth; }
    int Height() const { return m_nHeight; }
    CDC* Dc() { return &m_dc; }

  private:
    CDC m_dc;
    HBITMAP m_hBitmap = nullptr;
    int m_nWidth = 0;
    int m_nHeight = 0;
    bool m_bLoaded = false;
    HGDIOBJ m_hOldBitmap = nullptr;
    UINT m_nResourceId = 0;
};
