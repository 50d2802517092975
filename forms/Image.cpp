#include "Image.h"

#include <QAccessibleWidget>
#include <QPainter>

namespace forms {

namespace {

QAccessibleInterface* accessibleGraphic(const QString& className, QObject* object) {
    if (className != QLatin1String(PictureView::staticMetaObject.className()))
        return nullptr;
    return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Graphic);
}

} // namespace

PictureView::PictureView(QWidget* parent) : QWidget(parent) {
    [[maybe_unused]] static const bool graphicRole =
        (QAccessible::installFactory(accessibleGraphic), true);
}

void PictureView::setPicture(QImage picture) {
    picture_ = std::move(picture);
    update();
}

void PictureView::paintEvent(QPaintEvent*) {
    if (picture_.isNull())
        return;
    QPainter painter(this);
    // Sharp, as the classic image box stretches: each pixel of the picture becomes a block.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.drawImage(rect(), picture_);
}

void Image::build(PictureView& view) {
    if (design()->picture)
        view.setPicture(design()->picture());
}

} // namespace forms
