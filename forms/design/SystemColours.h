#pragma once

#include <QPalette>
#include <QRgb>

namespace forms {

// The system colours the program's windows are drawn with: the classic desktop scheme, fixed,
// so that every window looks the same on every machine whatever the desktop's theme.
struct SystemColours {
    static constexpr QRgb face3D = qRgb(192, 192, 192);      // window and button faces
    static constexpr QRgb highlight3D = qRgb(255, 255, 255); // outer lit edge
    static constexpr QRgb light3D = qRgb(192, 192, 192);     // inner lit edge
    static constexpr QRgb shadow3D = qRgb(128, 128, 128);    // outer shaded edge
    static constexpr QRgb darkShadow3D = qRgb(0, 0, 0);      // inner shaded edge
    static constexpr QRgb windowFrame = qRgb(0, 0, 0);       // flat borders
    static constexpr QRgb buttonText = qRgb(0, 0, 0);
    static constexpr QRgb windowText = qRgb(0, 0, 0);
    static constexpr QRgb windowBackground = qRgb(255, 255, 255);
    static constexpr QRgb grayText = qRgb(128, 128, 128); // disabled captions

    // The scheme as a palette, for the parts of a window that Qt's style draws.
    static QPalette palette();
};

} // namespace forms
