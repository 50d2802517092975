/*
 * Prepares the canvas from its design row; without a style the border is sunken, and one designed
 * hidden takes no focus.
 */
#include "PictureBox.h"
#include "TextStyling.h"

namespace forms {

void PictureBox::build(Canvas& canvas) {
    const ControlDesign& row = *design();
    applyTextStyle(canvas, row);
    canvas.setBorder(row.style ? row.style->border : Border::Sunken3D);
    canvas.setFocusPolicy(row.visible ? Qt::StrongFocus : Qt::NoFocus);
    canvas.setUp(row.scale);
}

} // namespace forms
