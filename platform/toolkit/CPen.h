/*
 * A pen owned through CGdiObject, made at construction or later with CreatePen.
 */
#pragma once
#include "platform/toolkit/CGdiObject.h"

class CPen : public CGdiObject {
  public:
    CPen() = default;
    CPen(int style, int width, COLORREF color);
    static CPen* FromHandle(HPEN pen);
    BOOL CreatePen(int style, int width, COLORREF color);
};
