/*
 * Loads a bitmap resource and keeps it selected in a memory context, ready to be copied from; Load
 * begins with Release, so a failed Load leaves no bitmap held.
 */
#include "clock/BitmapDC.h"

#include "platform/gdi/DeviceContext.h"

BitmapDC::~BitmapDC() {
    Release();
}

bool BitmapDC::Load(UINT id, CDC* dc) {
    Release();
    HBITMAP bitmap = ::LoadBitmap(AfxGetResourceHandle(), static_cast<int>(id));
    if (!bitmap || !dc || !dc->GetSafeHdc()) {
        if (bitmap) ::DeleteObject(bitmap);
        return false;
    }
    m_dc.DeleteDC();
    if (!m_dc.CreateCompatibleDC(dc)) {
        ::DeleteObject(bitmap);
        return false;
    }
    m_hBitmap = bitmap;
    m_hOldBitmap = ::SelectObject(m_dc.GetSafeHdc(), bitmap);
    m_nResourceId = id;
    m_bLoaded = true;
    BITMAP info{};
    if (::GetObject(bitmap, sizeof info, &info)) {
        m_nWidth = info.bmWidth;
        m_nHeight = info.bmHeight;
    }
    return true;
}

void BitmapDC::Release() {
    // A bitmap cannot be deleted while it is selected into a context, so the earlier one goes back
    // in first.
    if (m_hOldBitmap && m_dc.GetSafeHdc()) ::SelectObject(m_dc.GetSafeHdc(), m_hOldBitmap);
    if (m_hBitmap) ::DeleteObject(m_hBitmap);
    m_hBitmap = nullptr;
    m_bLoaded = false;
    m_hOldBitmap = nullptr;
}
