#pragma once

#include "forms/timing/PacedWidget.h"

#include <QImage>

namespace forms {

// An image box's widget: paints its picture stretched over the whole box, aspect ratio not kept.
// Screen readers see it as a graphic under its accessible name.
//
// Showing and hiding the picture only repaints the box: the coins swap hundreds of times a
// second, and Qt's showing and hiding of a widget would recompute the whole window's stacking
// each time. A box whose picture is hidden paints nothing, lets the mouse through and reads as
// invisible to screen readers, as a hidden widget does. Shown or hidden, it reaches the screen
// with the window's next frame, and not at all if it ends the frame as that frame's screen shows
// it (PacedWidget.h).
class ImageWidget : public PacedWidget {
    Q_OBJECT

  public:
    explicit ImageWidget(QWidget* parent);
    void setPicture(QImage picture);
    const QImage& picture() const { return picture_; }

    bool isPictureShown() const { return shown_; }
    void setPictureShown(bool shown);

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QRect takeChangedArea() override;
    const QImage& stretched();

    QImage picture_;
    QImage stretched_; // the picture at the box's size in device pixels
    bool shown_ = true;
    bool shownOnScreen_ = true; // as the last frame showed it
};

} // namespace forms
