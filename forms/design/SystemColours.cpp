/*
 * Builds a Qt palette from the fixed scheme, so that the parts Qt's style draws match those drawn
 * from the constants directly.
 */
#include "SystemColours.h"

namespace forms {

QPalette SystemColours::palette() {
    QPalette palette;
    // Without a colour group, setColor fills the active, inactive and disabled groups alike, so a
    // window looks the same with or without focus.
    const auto set = [&palette](QPalette::ColorRole role, QRgb rgb) {
        palette.setColor(role, QColor(rgb));
    };
    set(QPalette::Window, face3D);
    set(QPalette::Button, face3D);
    set(QPalette::WindowText, windowText);
    set(QPalette::ButtonText, buttonText);
    set(QPalette::Base, windowBackground);
    set(QPalette::AlternateBase, face3D);
    set(QPalette::Text, windowText);
    set(QPalette::BrightText, highlight3D);
    set(QPalette::Light, highlight3D);
    set(QPalette::Midlight, light3D);
    set(QPalette::Mid, qRgb(160, 160, 160));
    set(QPalette::Dark, shadow3D);
    set(QPalette::Shadow, darkShadow3D);
    set(QPalette::Highlight, qRgb(0, 0, 128));
    set(QPalette::HighlightedText, highlight3D);
    set(QPalette::ToolTipBase, qRgb(255, 255, 225));
    set(QPalette::ToolTipText, windowText);
    set(QPalette::PlaceholderText, grayText);
    // This must follow the calls above, which also write the disabled group and would turn
    // disabled text black again.
    for (const auto role : {QPalette::WindowText, QPalette::ButtonText, QPalette::Text})
        palette.setColor(QPalette::Disabled, role, QColor(grayText));
    return palette;
}

} // namespace forms
