#include "Line.h"

#include <QPainter>
#include <algorithm>
#include <cstdlib>

namespace forms {

void Line::paint(QPainter& painter) const {
    const TwipsRect& g = design_.geometry;
    const QColor colour =
        (design_.fore.isDefault() ? Colour::system(Colour::Role::WindowText) : design_.fore)
            .resolve();
    const QPoint from(pixels(g.left), pixels(g.top));
    const QPoint to(pixels(g.left + g.width), pixels(g.top + g.height));
    const int width = design_.lineWidth;
    // Level and upright lines cover whole pixel rows or columns, centred on the line as a pen
    // would be and ending before their end point, so they stay sharp at any pixel ratio.
    if (from.y() == to.y()) {
        const int left = std::min(from.x(), to.x());
        painter.fillRect(QRect(left, from.y() - width / 2, std::abs(to.x() - from.x()), width),
                         colour);
        return;
    }
    if (from.x() == to.x()) {
        const int top = std::min(from.y(), to.y());
        painter.fillRect(QRect(from.x() - width / 2, top, width, std::abs(to.y() - from.y())),
                         colour);
        return;
    }
    painter.save();
    painter.setPen(QPen(colour, width, Qt::SolidLine, Qt::FlatCap));
    painter.drawLine(from, to);
    painter.restore();
}

} // namespace forms
