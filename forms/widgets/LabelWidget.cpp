#include "LabelWidget.h"
#include "AccessibleLabel.h"
#include "Borders.h"
#include "forms/screenreader/ScreenReaderNotices.h"

#include <QPainter>
#include <QStyle>

namespace forms {

LabelWidget::LabelWidget(QWidget* parent) : PacedWidget(parent) {
    useAccessibleInterface<LabelWidget, AccessibleLabel>();
    // The box fills its own background with the painter that draws its caption.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void LabelWidget::setText(const QString& text) {
    if (text == text_)
        return;
    text_ = text;
    changed();
    tellScreenReadersSoon(this, [this] { tellScreenReaders(this, QAccessible::NameChanged); });
}

QRect LabelWidget::takeChangedArea() {
    if (text_ == shownText_)
        return {};
    shownText_ = text_;
    // The border stays as it is painted: only the caption's area changes.
    return contentsRect();
}

void LabelWidget::setAlignment(Qt::Alignment alignment) {
    alignment_ = alignment;
    update();
}

void LabelWidget::setBorder(Border border) {
    border_ = border;
    const int width = borderWidth(border);
    // The caption lies inside the border.
    setContentsMargins(width, width, width, width);
    update();
}

void LabelWidget::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), palette().brush(backgroundRole()));
    const Qt::Alignment alignment = QStyle::visualAlignment(Qt::LeftToRight, alignment_);
    const auto flags = static_cast<int>(alignment.toInt() | Qt::TextForceLeftToRight);
    painter.drawText(contentsRect(), flags, text_);
    drawBorder(painter, rect(), border_);
}

} // namespace forms
