/*
 * Carries a control's designed font, colours and border over to Qt widgets. Fonts and colours left
 * at their default keep what the widget already has, so its current font and palette are the
 * starting point.
 */
#include "TextStyling.h"

#include <QFrame>

namespace forms {

QFont designFont(const FontDesign& font, const QFont& fallback) {
    if (font.isDefault())
        return fallback;
    QFont result(font.family);
    result.setPointSizeF(font.pointSize);
    result.setWeight(static_cast<QFont::Weight>(font.weight));
    return result;
}

void applyTextStyle(QWidget& widget, const ControlDesign& design) {
    // Without a style nothing is applied, not even the control's own fore colour.
    if (!design.style)
        return;
    const TextStyle& style = *design.style;
    widget.setFont(designFont(style.font, widget.font()));
    QPalette palette = widget.palette();
    // The control's own colour wins over its style's.
    const Colour fore = design.fore.isDefault() ? style.fore : design.fore;
    if (!fore.isDefault()) {
        // Both roles are set because Qt labels draw their text with WindowText and push buttons
        // with ButtonText.
        palette.setColor(QPalette::WindowText, fore.resolve(palette));
        palette.setColor(QPalette::ButtonText, fore.resolve(palette));
    }
    if (!style.back.isDefault())
        palette.setColor(QPalette::Window, style.back.resolve(palette));
    widget.setPalette(palette);
}

void applyBorder(QFrame& frame, Border border) {
    switch (border) {
    case Border::None:
        frame.setFrameStyle(QFrame::NoFrame);
        break;
    case Border::Sunken3D:
        frame.setFrameStyle(QFrame::WinPanel | QFrame::Sunken);
        break;
    case Border::FlatSingle:
        frame.setFrameStyle(QFrame::Box | QFrame::Plain);
        frame.setLineWidth(1);
        break;
    }
}

} // namespace forms
