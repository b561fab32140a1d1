/*
 * A POINT that can be built directly from its two coordinates.
 */
#pragma once
#include "platform/kernel/Types.h"

class CPoint : public POINT {
  public:
    CPoint() = default;
    CPoint(int x_, int y_) : POINT{x_, y_} {}
};
