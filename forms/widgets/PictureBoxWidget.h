#pragma once

#include "forms/design/Design.h"

#include <QFrame>
#include <QImage>
#include <QPointF>
#include <QString>
#include <optional>
#include <vector>

namespace forms {

// One drawing call as the program made it, in the picture box's own coordinates.
struct DrawingOperation {
    enum class Kind { Line, LineTo, Point, Print, Clear };
    Kind kind = Kind::Line;
    QPointF from; // a line's start; where a point or a text stands
    QPointF to;   // a line's end
    QRgb colour = 0;
    QString text;

    friend bool operator==(const DrawingOperation&, const DrawingOperation&) = default;
};

// A picture box's widget: a border around a drawing area that holds a retained picture at the
// screen's pixel density. What is drawn stays until the picture box is cleared or destroyed;
// painting the widget only shows it. Lines are solid and one pixel wide and include their end
// point; text has no background, is drawn in whole pixels and is cut off at the drawing area's
// edges. Drawing the same again over the picture leaves it as it was.
//
// Screen readers read the texts printed on it, one line each in the order printed, as read-only
// text, line by line with the arrow keys, to its first and last line with Ctrl+Home and Ctrl+End;
// a text printed again where it already stands is read once, as it shows once.
class PictureBoxWidget : public QFrame {
    Q_OBJECT

  public:
    explicit PictureBoxWidget(QWidget* parent);
    // The border around the drawing area, drawn as the classic desktop draws it.
    void setBorder(Border border);
    // Starts the picture in the background colour, once geometry, border and colours are set.
    void setUp(DrawingScale scale);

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
    const std::vector<DrawingOperation>& operations() const { return operations_; }
    // The texts printed since the last clear, one line each, in the order printed.
    QString printedText() const;
    // Where the character at the offset of the printed text shows, in the widget's pixels; the
    // end of a line is an empty box after its last character. Empty for an offset past the end.
    QRect characterRect(int offset) const;

    // Where a screen reader reads from: the start of a printed line, moved a line up or down by
    // the arrow keys and to the first or last line by Ctrl+Home and Ctrl+End while the picture
    // box has the focus. Nothing of it shows.
    int readingOffset() const;
    // Moves it to the start of the line that holds the offset.
    void setReadingOffset(int offset);

    // For tests: while on, every picture box keeps a log of its drawing calls.
    static void recordOperations(bool on);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    QPointF topLeft() const;
    double unitsPerPixelDown() const;
    void record(DrawingOperation operation);
    void draw(QPointF from, QPointF to, QRgb colour);
    void plotLine(QPoint from, QPoint to, QRgb colour);
    void showChange();
    void tellScreenReadersOfText();
    // The line a key moves the reading line to, or none for a key that does not move it.
    std::optional<std::size_t> readingLineAfter(const QKeyEvent& event) const;

    Border border_ = Border::None;
    DrawingScale scale_;
    QSize area_;
    QImage picture_;
    bool repaintRequested_ = false;
    QPointF current_;
    std::vector<DrawingOperation> operations_;
    struct PrintedText {
        QPointF at;
        QString text;
        friend bool operator==(const PrintedText&, const PrintedText&) = default;
    };
    std::vector<PrintedText> printed_;
    QString textScreenReadersHeard_;
    std::size_t readingLine_ = 0;
};

} // namespace forms
