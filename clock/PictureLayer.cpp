/*
 * Keeps an off-screen bitmap selected into a memory device context that outlives it, so a new size
 * replaces just the bitmap.
 */
#include "clock/PictureLayer.h"

#include "platform/gdi/DeviceContext.h"

PictureLayer::~PictureLayer() {
    Release();
}

bool PictureLayer::Fit(CDC* dc, int width, int height) {
    if (m_hBitmap && width == m_nWidth && height == m_nHeight) return true;
    Release();
    if (!dc || !dc->GetSafeHdc()) return false;
    if (!m_dc.GetSafeHdc() && !m_dc.CreateCompatibleDC(dc)) return false;
    m_hBitmap = ::CreateCompatibleBitmap(dc->GetSafeHdc(), width, height);
    if (!m_hBitmap) return false;
    m_hOldBitmap = ::SelectObject(m_dc.GetSafeHdc(), m_hBitmap);
    m_nWidth = width;
    m_nHeight = height;
    return true;
}

void PictureLayer::Release() {
    // DeleteObject fails on a bitmap still selected into a device context, so the old one goes
    // back first.
    if (m_hOldBitmap && m_dc.GetSafeHdc()) ::SelectObject(m_dc.GetSafeHdc(), m_hOldBitmap);
    if (m_hBitmap) ::DeleteObject(m_hBitmap);
    m_hBitmap = nullptr;
    m_hOldBitmap = nullptr;
    m_nWidth = m_nHeight = 0;
}
