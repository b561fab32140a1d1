#pragma once
// Defaults every DC starts with. Stock objects are process-wide and never deleted.
#include "platform/gdi/DeviceContext.h"

namespace gdi {

Brush* DefaultBrush();
Pen* DefaultPen();
Font* DefaultFont();
// The 1 x 1 bitmap a memory DC holds until a real one is selected, so that selecting one back
// restores something valid.
Bitmap* DefaultBitmap();

}  // namespace gdi
