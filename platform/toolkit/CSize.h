/*
 * A SIZE that can be built directly from its two extents.
 */
#pragma once
#include "platform/kernel/Types.h"

class CSize : public SIZE {
  public:
    CSize() = default;
    CSize(int cx_, int cy_) : SIZE{cx_, cy_} {}
};
