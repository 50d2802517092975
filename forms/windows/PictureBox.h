#pragma once

#include "WidgetControl.h"
#include "forms/language/Language.h"
#include "forms/widgets/PictureBoxWidget.h"

namespace forms {

// A picture box: a drawing area with its own coordinate scale (twips unless its design gives one),
// a retained picture, one current position and the drawing calls line, line from the current
// position, point, print and clear. The picture and the position begin afresh at every load.
class PictureBox : public WidgetControl<PictureBoxWidget> {
  public:
    using WidgetControl::WidgetControl;

    void line(Single x1, Single y1, Single x2, Single y2, QRgb colour) {
        native().line({x1, y1}, {x2, y2}, colour);
    }
    void lineTo(Single x2, Single y2, QRgb colour) { native().lineTo({x2, y2}, colour); }
    void setPoint(Single x, Single y, QRgb colour) { native().setPoint({x, y}, colour); }
    void setCurrentPosition(Single x, Single y) { native().setCurrentPosition({x, y}); }
    QPointF currentPosition() const { return native().currentPosition(); }
    void print(const QString& text) { native().print(text); }
    void cls() { native().clear(); }
    // What a screen reader says the drawing shows, for a listener who cannot see it.
    void setDescription(const QString& description) {
        native().setAccessibleDescription(description);
    }

    // What the drawing area holds, at the screen's pixel density.
    const QImage& picture() const { return native().picture(); }
    QPoint pixelAt(Single x, Single y) const { return native().pixelAt({x, y}); }
    // The drawing calls since the load, while PictureBoxWidget::recordOperations is on.
    const std::vector<DrawingOperation>& operations() const { return native().operations(); }

  private:
    void build(PictureBoxWidget& widget) override;
};

} // namespace forms
