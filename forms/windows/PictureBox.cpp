/*
 * Prepares a new drawing area from its layout row.
 */
#include "PictureBox.h"
#include "TextStyling.h"

namespace forms {

void PictureBox::build(PictureBoxWidget& widget) {
    const ControlDesign& row = *design();
    applyTextStyle(widget, row);
    widget.setBorder(row.style ? row.style->border : Border::Sunken3D);
    // Reads the row, since create() applies visibility only after build().
    widget.setFocusPolicy(row.visible ? Qt::StrongFocus : Qt::NoFocus);
    widget.setUp(row.scale);
}

} // namespace forms
