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
    switch (row.style->border) {
    case Border::None:
        label.setFrameStyle(QFrame::NoFrame);
        break;
    case Border::Sunken3D:
        label.setFrameStyle(QFrame::WinPanel | QFrame::Sunken);
        break;
    case Border::FlatSingle:
        label.setFrameStyle(QFrame::Box | QFrame::Plain);
        label.setLineWidth(1);
        break;
    }
}

} // namespace forms
