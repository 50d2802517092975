#pragma once

#include "WidgetControl.h"

#include <QImage>

namespace forms {

// Paints its picture stretched over the whole box, aspect ratio not kept. Screen readers see
// it as a graphic under its accessible name.
class PictureView : public QWidget {
    Q_OBJECT

  public:
    explicit PictureView(QWidget* parent);
    void setPicture(QImage picture);
    const QImage& picture() const { return picture_; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QImage picture_;
};

// An image box: a fixed picture that the program only shows and hides.
class Image : public WidgetControl<PictureView> {
  public:
    using WidgetControl::WidgetControl;

  private:
    void build(PictureView& view) override;
};

} // namespace forms
