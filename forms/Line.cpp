/*
 * Draws a line from its design geometry, converted to pixels, in one of two ways: a filled
 * rectangle when both ends fall on the same pixel row or column, otherwise a flat-capped pen
 * stroke.
 */
#include "Line.h"

#include <QPainter>

namespace forms {

void Line::paint(QPainter& painter) const {
    const TwipsRect& g = design_.geometry;
    const QColor colour =
        (design_.fore.isDefault() ? Colour::system(Colour::Role::WindowText) : design_.fore)
            .resolve();
    const QPoint from(pixels(g.left), pixels(g.top));
    const QPoint to(pixels(g.left + g.width), pixels(g.top + g.height));
    const int width = design_.lineWidth;
    // Level and upright lines cover whole pixel rows or columns, sharp at any pixel ratio.
    if (from.y() == to.y() || from.x() == to.x()) {
        const QRect span = QRect(from, to).normalized();
        // With an even width the extra pixel goes below or to the right: width 3 gives 1 before
        // and 1 after, width 2 gives 0 before and 1 after.
        const int before = (width - 1) / 2;
        painter.fillRect(from.y() == to.y()
                             ? QRect(span.left(), span.top() - before, span.width(), width)
                             : QRect(span.left() - before, span.top(), width, span.height()),
                         colour);
        return;
    }
    painter.save();
    painter.setPen(QPen(colour, width, Qt::SolidLine, Qt::FlatCap));
    painter.drawLine(from, to);
    painter.restore();
}

} // namespace forms
