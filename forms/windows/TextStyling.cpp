/*
 * Turns a design's font and colours into a widget's font and palette; whatever the design leaves
 * at default stays as the widget had it.
 */
#include "TextStyling.h"

#include <QWidget>

namespace forms {

QFont designFont(const FontDesign& font, const QFont& fallback) {
    if (font.isDefault())
        return fallback;
    // Only the family, size and weight come from the design; the other traits are switched off.
    QFont result(font.family);
    result.setPointSizeF(font.pointSize);
    result.setWeight(static_cast<QFont::Weight>(font.weight));
    result.setItalic(false);
    result.setUnderline(false);
    result.setStrikeOut(false);
    return result;
}

void applyTextStyle(QWidget& widget, const ControlDesign& design) {
    if (!design.style)
        return;
    const TextStyle& style = *design.style;
    widget.setFont(designFont(style.font, widget.font()));
    QPalette palette = widget.palette();
    // The control's own text colour wins over its style's.
    const Colour fore = design.fore.isDefault() ? style.fore : design.fore;
    if (!fore.isDefault()) {
        palette.setColor(QPalette::WindowText, fore.resolve());
        palette.setColor(QPalette::ButtonText, fore.resolve());
    }
    if (!style.back.isDefault())
        palette.setColor(QPalette::Window, style.back.resolve());
    widget.setPalette(palette);
}

} // namespace forms
