#include "LabelBox.h"
#include "Borders.h"

#include <QPainter>
#include <QStyle>

namespace forms {

LabelBox::LabelBox(QWidget* parent) : QLabel(parent) {
    setTextFormat(Qt::PlainText);
    setWordWrap(false);
    setMargin(0);
    setAutoFillBackground(true);
}

void LabelBox::setBorder(Border border) {
    border_ = border;
    const int width = borderWidth(border);
    // The caption lies inside the border.
    setContentsMargins(width, width, width, width);
    update();
}

void LabelBox::paintEvent(QPaintEvent*) {
    // What the label itself draws for plain text, with one painter and no style in between: the
    // cells repaint at every screen frame of a run.
    QPainter painter(this);
    const int flags =
        QStyle::visualAlignment(Qt::LeftToRight, alignment()) | Qt::TextForceLeftToRight;
    painter.drawText(contentsRect(), flags, text());
    drawBorder(painter, rect(), border_);
}

} // namespace forms
