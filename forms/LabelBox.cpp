#include "LabelBox.h"
#include "Borders.h"

#include <QPainter>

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

void LabelBox::paintEvent(QPaintEvent* event) {
    QLabel::paintEvent(event);
    QPainter painter(this);
    drawBorder(painter, rect(), border_);
}

} // namespace forms
