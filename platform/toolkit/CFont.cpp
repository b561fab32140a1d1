/*
 * Creates fonts from a LOGFONT or a point size and keeps the handle in the CGdiObject base, which
 * deletes it.
 */
#include "platform/toolkit/CFont.h"

#include <cwchar>

#include "platform/gdi/Font.h"
#include "platform/toolkit/CDC.h"
#include "platform/toolkit/TemporaryObjects.h"

TOOLKIT_TEMPORARY_FROM_HANDLE(CFont, HFONT, HGDIOBJ, &CGdiObject::m_hObject)

BOOL CFont::CreateFontIndirect(const LOGFONT* lf) {
    return Attach(::CreateFontIndirect(lf));
}

BOOL CFont::CreatePointFont(int tenthsOfPoints, LPCTSTR faceName, CDC* dc) {
    // Without a usable DC the size is worked out for 96 pixels per inch.
    int pixelsPerInch = dc && dc->m_hDC ? dc->GetDeviceCaps(LOGPIXELSY) : 96;
    LOGFONT lf;
    // 720 is 72 points per inch times 10 tenths. At 96 pixels per inch, 90 tenths give -12 and 85
    // give -11 (11.33 truncated). The minus sign asks for character height instead of cell height.
    lf.lfHeight = -(pixelsPerInch * tenthsOfPoints / 720);
    lf.lfWeight = FW_NORMAL;
    if (faceName) {
        std::wcsncpy(lf.lfFaceName, faceName, std::size(lf.lfFaceName) - 1);
    }
    return CreateFontIndirect(&lf);
}

int CFont::GetLogFont(LOGFONT* lf) const {
    return GetObject(sizeof(LOGFONT), lf);
}

CFont::operator HFONT() const {
    return static_cast<HFONT>(m_hObject);
}
