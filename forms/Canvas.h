#pragma once

#include "Design.h"

#include <QFrame>
#include <QImage>
#include <QPointF>
#include <QString>
#include <vector>

namespace forms {

// One drawing call as the program made it, in the canvas's own coordinates.
struct CanvasOperation {
    enum class Kind { Line, LineTo, Point, Print, Clear };
    Kind kind = Kind::Line;
    QPointF from; // a line's start; where a point or a text stands
    QPointF to;   // a line's end
    QRgb colour = 0;
    QString text;

    friend bool operator==(const CanvasOperation&, const CanvasOperation&) = default;
};

// The native canvas: a border around a drawing area that holds a retained picture at the screen's
// pixel density. What is drawn stays until the canvas is cleared or destroyed; painting the
// widget only shows it. Lines are solid and one pixel wide and include their end point; text has
// no background, is drawn in whole pixels and is cut off at the drawing area's edges. Drawing
// the same again over the picture leaves it as it was.
class Canvas : public QFrame {
  public:
    explicit Canvas(QWidget* parent) : QFrame(parent) {}
    // The border around the drawing area, drawn as the classic desktop draws it.
    void setBorder(Border border);
    // Starts the picture in the background colour, once geometry, border and colours are set.
    void setUp(CanvasScale scale);

    void line(QPointF from, QPointF to, QRgb colour);
    void lineTo(QPointF to, QRgb colour);
    void setPoint(QPointF at, QRgb colour);
    void setCurrentPosition(QPointF at) { current_ = at; }
    QPointF currentPosition() const { return current_; }
    // Prints with the text's top-left corner at the current position, which then moves to the
    // left edge one text line lower.
    void print(const QString& text);
    // Paints the picture in the background colour and moves the position to the top-left corner.
    void clear();

    const QImage& picture() const { return picture_; }
    // The pixel of the drawing area, in device-independent pixels, that holds the point.
    QPoint pixelAt(QPointF at) const;
    const std::vector<CanvasOperation>& operations() const { return operations_; }

    // For tests: while on, every canvas keeps a log of its drawing calls.
    static void recordOperations(bool on);

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QPointF topLeft() const;
    double unitsPerPixelDown() const;
    void record(CanvasOperation operation);
    void draw(QPointF from, QPointF to, QRgb colour);
    void plotLine(QPoint from, QPoint to, QRgb colour);
    void fillSquare(QRgb* pixels, QPoint topLeft, int size, QRgb colour) const;
    void showChange();

    Border border_ = Border::None;
    CanvasScale scale_;
    QSize area_;
    QImage picture_;
    bool repaintRequested_ = false;
    QPointF current_;
    std::vector<CanvasOperation> operations_;
};

} // namespace forms
