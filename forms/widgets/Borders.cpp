#include "Borders.h"
#include "forms/design/SystemColours.h"

#include <QPainter>

namespace forms {

namespace {

// One ring of pixels along the inside of rect: the top and left sides in one colour, then the
// bottom and right sides in another, which so take the top-right and bottom-left corners.
void drawRing(QPainter& painter, const QRect& rect, QRgb topLeft, QRgb bottomRight) {
    const int l = rect.left(), t = rect.top(), w = rect.width(), h = rect.height();
    painter.fillRect(QRect(l, t, w, 1), QColor(topLeft));
    painter.fillRect(QRect(l, t, 1, h), QColor(topLeft));
    painter.fillRect(QRect(l, t + h - 1, w, 1), QColor(bottomRight));
    painter.fillRect(QRect(l + w - 1, t, 1, h), QColor(bottomRight));
}

} // namespace

int borderWidth(Border border) {
    switch (border) {
    case Border::None:
        return 0;
    case Border::Sunken3D:
        return 2;
    case Border::FlatSingle:
        return 1;
    }
    return 0;
}

void drawBorder(QPainter& painter, const QRect& rect, Border border) {
    switch (border) {
    case Border::None:
        return;
    case Border::Sunken3D:
        drawRing(painter, rect, SystemColours::shadow3D, SystemColours::highlight3D);
        drawRing(painter, rect.adjusted(1, 1, -1, -1), SystemColours::darkShadow3D,
                 SystemColours::light3D);
        return;
    case Border::FlatSingle:
        drawRing(painter, rect, SystemColours::windowFrame, SystemColours::windowFrame);
        return;
    }
}

} // namespace forms
