#pragma once
// A line in the manner of Xiaolin Wu, blended against the pixels already in the picture.
// Horizontal, vertical and exactly diagonal lines are drawn solid.
#include "platform/toolkit/CDC.h"

void DrawAntialiasedLine(CDC* dc, short x0, short y0, short x1, short y1, COLORREF colour);
