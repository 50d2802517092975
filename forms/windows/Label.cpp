/*
 * Fills a new label from its layout row, texts first, then style.
 */
#include "Label.h"
#include "TextStyling.h"

namespace forms {

void Label::build(LabelWidget& label) {
    const ControlDesign& row = *design();
    label.setText(row.caption);
    label.setSpokenHeading(row.spokenHeading);
    applyTextStyle(label, row);
    // Without a style, the widget keeps its own alignment and border.
    if (!row.style)
        return;
    label.setAlignment(row.style->alignment);
    label.setBorder(row.style->border);
}

} // namespace forms
