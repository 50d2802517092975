#pragma once

#include "forms/design/Design.h"

class QPainter;

namespace forms {

// Borders drawn the way the classic desktop draws them, in whole pixels so that they stay sharp
// at any device pixel ratio.
int borderWidth(Border border);
// Draws the border along the inside of rect.
void drawBorder(QPainter& painter, const QRect& rect, Border border);

} // namespace forms
