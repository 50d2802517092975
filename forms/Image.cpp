#include "Image.h"

#include <QPainter>

namespace forms {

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
