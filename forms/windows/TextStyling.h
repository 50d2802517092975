#pragma once

#include "forms/design/Design.h"

#include <QFont>

class QWidget;

namespace forms {

// The font a design asks for, based on the widget's default font where the design has none.
QFont designFont(const FontDesign& font, const QFont& fallback);
// Applies a row's text style (font, colours) to a widget.
void applyTextStyle(QWidget& widget, const ControlDesign& design);

} // namespace forms
