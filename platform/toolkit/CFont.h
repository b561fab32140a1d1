#pragma once
#include "platform/toolkit/CGdiObject.h"

class CDC;

class CFont : public CGdiObject {
  public:
    static CFont* FromHandle(HFONT font);
    BOOL CreateFontIndirect(const LOGFONT* lf);
    // A font of `tenthsOfPoints` / 10 points: a character height of 96 * tenths / 720 pixels,
    // truncated (the device's 96 pixels per inch, or the DC's when given).
    BOOL CreatePointFont(int tenthsOfPoints, LPCTSTR faceName, CDC* dc = nullptr);
    int GetLogFont(LOGFONT* lf) const;
    operator HFONT() const;  // NOLINT
};
