#include "Line.h"

#include <QPainter>
#include <QWidget>

namespace forms {

void Line::paint(QPainter& painter) const {
    const TwipsRect& g = design_.geometry;
    const QWidget* window = dynamic_cast<QWidget*>(painter.device());
    const QPalette palette = window ? window->palette() : QPalette();
    const QColor colour =
        (design_.fore.isDefault() ? Colour::system(Colour::Role::WindowText) : design_.fore)
            .resolve(palette);
    painter.save();
    painter.setPen(QPen(colour, design_.lineWidth, Qt::SolidLine, Qt::FlatCap));
    painter.drawLine(QPointF(pixels(g.left), pixels(g.top)),
                     QPointF(pixels(g.left + g.width), pixels(g.top + g.height)));
    painter.restore();
}

} // namespace forms
