#include "Label.h"
#include "TextStyling.h"

namespace forms {

void Label::build(QLabel& label) {
    const ControlDesign& row = *design();
    label.setText(row.caption);
    label.setWordWrap(false);
    label.setMargin(0);
    label.setAutoFillBackground(true);
    applyTextStyle(label, row);
    if (!row.style)
        return;
    label.setAlignment(row.style->alignment);
    applyBorder(label, row.style->border);
}

} // namespace forms
