#include "ImageWidget.h"
#include "AccessibleImage.h"
#include "forms/screenreader/ScreenReaderNotices.h"

#include <QPainter>

namespace forms {

ImageWidget::ImageWidget(QWidget* parent) : PacedWidget(parent) {
    useAccessibleInterface<ImageWidget, AccessibleImage>();
}

void ImageWidget::setPicture(QImage picture) {
    picture_ = std::move(picture);
    stretched_ = {};
    update();
}

void ImageWidget::setPictureShown(bool shown) {
    if (shown == shown_)
        return;
    shown_ = shown;
    setAttribute(Qt::WA_TransparentForMouseEvents, !shown);
    changed();
    tellScreenReadersSoon(this, [this] {
        tellScreenReaders(this, shown_ ? QAccessible::ObjectShow : QAccessible::ObjectHide);
    });
}

QRect ImageWidget::takeChangedArea() {
    if (shown_ == shownOnScreen_)
        return {};
    shownOnScreen_ = shown_;
    return rect();
}

const QImage& ImageWidget::stretched() {
    const qreal ratio = devicePixelRatioF();
    const QSize pixels = (QSizeF(size()) * ratio).toSize();
    if (stretched_.size() != pixels || stretched_.devicePixelRatio() != ratio) {
        // Sharp, as the classic image box stretches: each pixel of the picture becomes a block.
        stretched_ = QImage(pixels, QImage::Format_RGB32);
        QPainter painter(&stretched_);
        painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
        painter.drawImage(stretched_.rect(), picture_);
        painter.end();
        stretched_.setDevicePixelRatio(ratio);
    }
    return stretched_;
}

void ImageWidget::paintEvent(QPaintEvent*) {
    if (picture_.isNull() || !shown_)
        return;
    // Stretched once for the box's size and density, then copied as it is at every repaint.
    QPainter painter(this);
    painter.drawImage(QPointF(0, 0), stretched());
}

} // namespace forms
