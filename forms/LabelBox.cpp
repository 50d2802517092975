/*
 * Draws a caption inside a border and keeps its repaints few. A new text is stored and announced
 * through changed(); takeChangedArea() later compares it with the text it last handed over, so a
 * caption that changed and changed back costs no repaint. A new alignment or border repaints the
 * whole box directly.
 */
#include "LabelBox.h"
#include "AccessibleInterface.h"
#include "Borders.h"
#include "ScreenReaderNotices.h"

#include <QPainter>
#include <QStyle>

namespace forms {

namespace {

class AccessibleCaption : public AccessibleControl {
  public:
    explicit AccessibleCaption(LabelBox* box) : AccessibleControl(box, QAccessible::StaticText) {}

    // A name found by the base class wins; the caption stands in only when that name is empty, and
    // other kinds of text pass through unchanged.
    QString text(QAccessible::Text kind) const override {
        QString named = AccessibleControl::text(kind);
        if (kind != QAccessible::Name || !named.isEmpty())
            return named;
        return static_cast<const LabelBox*>(widget())->text();
    }
};

} // namespace

LabelBox::LabelBox(QWidget* parent) : PacedWidget(parent) {
    useAccessibleInterface<LabelBox, AccessibleCaption>();
    // The box fills its own background with the painter that draws its caption.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void LabelBox::setText(const QString& text) {
    if (text == text_)
        return;
    text_ = text;
    changed();
    tellScreenReadersSoon(this, [this] { tellScreenReaders(this, QAccessible::NameChanged); });
}

QRect LabelBox::takeChangedArea() {
    if (text_ == shownText_)
        return {};
    shownText_ = text_;
    // The border stays as it is painted: only the caption's area changes.
    return contentsRect();
}

void LabelBox::setAlignment(Qt::Alignment alignment) {
    alignment_ = alignment;
    update();
}

void LabelBox::setBorder(Border border) {
    border_ = border;
    const int width = borderWidth(border);
    // The caption lies inside the border.
    setContentsMargins(width, width, width, width);
    update();
}

void LabelBox::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // Qt erases nothing before an opaque paint event, so this fill must come first and cover the
    // whole box, or pixels of the old caption would remain.
    painter.fillRect(rect(), palette().brush(backgroundRole()));
    const Qt::Alignment alignment = QStyle::visualAlignment(Qt::LeftToRight, alignment_);
    const auto flags = static_cast<int>(alignment.toInt() | Qt::TextForceLeftToRight);
    painter.drawText(contentsRect(), flags, text_);
    drawBorder(painter, rect(), border_);
}

} // namespace forms
