#pragma once
// A picture kept from one paint to the next: a memory device context with a bitmap of its own.
#include "platform/toolkit/Afx.h"

class PictureLayer {
  public:
    PictureLayer() = default;
    ~PictureLayer();
    PictureLayer(const PictureLayer&) = delete;
    PictureLayer& operator=(const PictureLayer&) = delete;

    // A layer `width` x `height` compatible with `dc`, made anew only when the size changed;
    // its pixels are then undefined. False when it cannot be made.
    bool Fit(CDC* dc, int width, int height);
    CDC* Dc() { return &m_dc; }

  private:
    void Release();

    CDC m_dc;
    HBITMAP m_hBitmap = nullptr;
    HGDIOBJ m_hOldBitmap = nullptr;
    int m_nWidth = 0;
    int m_nHeight = 0;
};
