/*
 * Keeps a picture in memory which drawing calls change and paintEvent copies to the screen, and
 * beside it the list of texts printed there, which serves screen readers and the reading keys.
 * Lines, points and texts are placed in the units of the scale, turned into pixels by pixelAt, and
 * each moves the current point from which lineTo and print go on. setUp has to come before any
 * drawing and after the border is set, because it makes the picture to fit the area inside the
 * border.
 */
#include "PictureBoxWidget.h"
#include "AccessiblePictureBox.h"
#include "Borders.h"
#include "forms/screenreader/AccessibleControl.h"
#include "forms/screenreader/ScreenReaderNotices.h"

#include <QKeyEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace forms {

namespace {

// One switch for all picture boxes; while it is off, record drops what it is given and the lists
// do not grow.
bool recording = false;

// QImage keeps its density in dots per metre: 96 dots per inch become 3780.
constexpr double metresPerInch = 0.0254;

// Sets squares of device pixels, one logical pixel across, clipped to the picture.
class SquareBrush {
  public:
    SquareBrush(QImage& picture, int size, QRgb colour)
        // bits() first parts the picture from any copy a caller holds.
        : pixels_(reinterpret_cast<QRgb*>(picture.bits())),
          rowLength_(static_cast<int>(picture.bytesPerLine() / sizeof(QRgb))),
          width_(picture.width()), height_(picture.height()), size_(size),
          colour_(colour | 0xff000000u) {}

    void paint(QPoint topLeft) const {
        const int left = std::max(topLeft.x(), 0);
        const int right = std::min(topLeft.x() + size_, width_);
        const int top = std::max(topLeft.y(), 0);
        const int bottom = std::min(topLeft.y() + size_, height_);
        for (int y = top; y < bottom; ++y) {
            QRgb* row = pixels_ + static_cast<std::ptrdiff_t>(y) * rowLength_;
            std::fill(row + left, row + right, colour_);
        }
    }

  private:
    QRgb* pixels_;
    // In pixels, not bytes, as it steps a pointer to whole pixels.
    int rowLength_;
    int width_;
    int height_;
    int size_;
    // Its top byte is set to 0xff, as the RGB32 format expects of each pixel.
    QRgb colour_;
};

} // namespace

PictureBoxWidget::PictureBoxWidget(QWidget* parent) : QFrame(parent) {
    useAccessibleInterface<PictureBoxWidget, AccessiblePictureBox>();
}

void PictureBoxWidget::recordOperations(bool on) {
    recording = on;
}

void PictureBoxWidget::setBorder(Border border) {
    border_ = border;
    const int width = borderWidth(border);
    // setUp takes the picture's size from what these margins leave.
    setContentsMargins(width, width, width, width);
    update();
}

void PictureBoxWidget::setUp(DrawingScale scale) {
    scale_ = scale;
    const qreal ratio = devicePixelRatioF();
    area_ = contentsRect().size();
    // The area stays in logical pixels while the picture has device pixels: 100 by 60 at a ratio
    // of 1.5 makes 150 by 90.
    picture_ = QImage(area_ * ratio, QImage::Format_RGB32);
    picture_.setDevicePixelRatio(ratio);
    // Text on the picture gets the same size in pixels as on the widget.
    picture_.setDotsPerMeterX(qRound(logicalDpiX() / metresPerInch));
    picture_.setDotsPerMeterY(qRound(logicalDpiY() / metresPerInch));
    picture_.fill(palette().color(QPalette::Window));
    current_ = topLeft();
}

QPointF PictureBoxWidget::topLeft() const {
    return {scale_.left, scale_.top};
}

QPoint PictureBoxWidget::pixelAt(QPointF at) const {
    const double x = scale_.isTwips() ? at.x() / twipsPerPixel
                                      : (at.x() - scale_.left) * area_.width() / scale_.width;
    const double y = scale_.isTwips() ? at.y() / twipsPerPixel
                                      : (at.y() - scale_.top) * area_.height() / scale_.height;
    // Floor rather than a plain cast, which would fold -0.5 into pixel 0 instead of pixel -1. With
    // a scale 200 units wide from 0 over 100 pixels, x = 51 gives 25.5 and so pixel 25.
    return {static_cast<int>(std::floor(x)), static_cast<int>(std::floor(y))};
}

double PictureBoxWidget::unitsPerPixelDown() const {
    return scale_.isTwips() ? twipsPerPixel : scale_.height / area_.height();
}

void PictureBoxWidget::record(DrawingOperation operation) {
    if (recording)
        operations_.push_back(std::move(operation));
}

void PictureBoxWidget::draw(QPointF from, QPointF to, QRgb colour) {
    plotLine(pixelAt(from), pixelAt(to), colour);
    current_ = to;
    showChange();
}

// One repaint request for a whole drawing of many calls, not one per call.
void PictureBoxWidget::showChange() {
    if (repaintRequested_)
        return;
    // Stays set until paintEvent clears it, so the calls in between add no request.
    repaintRequested_ = true;
    update();
}

// Bresenham's line between two pixels, both included, at the picture's own density: a graph of
// four thousand lines is drawn in well under the time of a screen frame.
void PictureBoxWidget::plotLine(QPoint from, QPoint to, QRgb colour) {
    const qreal ratio = picture_.devicePixelRatio();
    const auto device = [ratio](QPoint p) {
        if (ratio == 1)
            return p;
        return QPoint(static_cast<int>(std::floor(p.x() * ratio)),
                      static_cast<int>(std::floor(p.y() * ratio)));
    };
    QPoint at = device(from);
    const QPoint end = device(to);
    const int dx = std::abs(end.x() - at.x());
    const int dy = -std::abs(end.y() - at.y());
    const int stepX = at.x() < end.x() ? 1 : -1;
    const int stepY = at.y() < end.y() ? 1 : -1;
    // The error says which way the next step goes. From (0,0) to (4,2) it starts at 4 - 2 = 2, and
    // the squares fall on (0,0), (1,1), (2,1), (3,2) and (4,2).
    int error = dx + dy;
    // As wide as a logical pixel, so that lines look equally thick at each density: two device
    // pixels at a ratio of 2.
    SquareBrush brush(picture_, std::max(1, qRound(ratio)), colour);
    for (;;) {
        brush.paint(at);
        // Tested after painting, so that a point, whose two ends are the same, still sets its
        // square.
        if (at == end)
            return;
        // Taken once for both tests: the second must judge the error as it was before the first
        // changed it. Both may pass, which makes a diagonal step.
        const int twice = 2 * error;
        if (twice >= dy) {
            error += dy;
            at.rx() += stepX;
        }
        if (twice <= dx) {
            error += dx;
            at.ry() += stepY;
        }
    }
}

void PictureBoxWidget::line(QPointF from, QPointF to, QRgb colour) {
    record({DrawingOperation::Kind::Line, from, to, colour, {}});
    draw(from, to, colour);
}

void PictureBoxWidget::lineTo(QPointF to, QRgb colour) {
    // Recorded before draw moves the current point, so that the operation holds the line's true
    // start.
    record({DrawingOperation::Kind::LineTo, current_, to, colour, {}});
    draw(current_, to, colour);
}

void PictureBoxWidget::setPoint(QPointF at, QRgb colour) {
    record({DrawingOperation::Kind::Point, at, at, colour, {}});
    draw(at, at, colour);
}

void PictureBoxWidget::print(const QString& text) {
    const QColor colour = palette().color(QPalette::WindowText);
    record({DrawingOperation::Kind::Print, current_, current_, colour.rgb(), text});
    QPainter painter(&picture_);
    // Whole pixels only, so that printing the same text again over it changes nothing.
    QFont solid = font();
    solid.setStyleStrategy(QFont::NoAntialias);
    painter.setFont(solid);
    painter.setPen(colour);
    const QFontMetrics metrics = painter.fontMetrics();
    // drawText takes the baseline, so the ascent is added to put the top of the text at the
    // current point.
    painter.drawText(QPointF(pixelAt(current_)) + QPointF(0, metrics.ascent()), text);
    PrintedText printed{current_, text};
    // Text printed again over itself is already listed, and would otherwise be read out twice.
    if (std::find(printed_.begin(), printed_.end(), printed) == printed_.end()) {
        printed_.push_back(std::move(printed));
        tellScreenReadersOfText();
    }
    // Back to the left edge and one line down, in units: at 2 units per pixel a line spacing of 16
    // pixels adds 32.
    current_ = {scale_.left, current_.y() + metrics.lineSpacing() * unitsPerPixelDown()};
    showChange();
}

void PictureBoxWidget::clear() {
    record({DrawingOperation::Kind::Clear, topLeft(), topLeft(), 0, {}});
    picture_.fill(palette().color(QPalette::Window));
    current_ = topLeft();
    printed_.clear();
    readingLine_ = 0;
    tellScreenReadersOfText();
    showChange();
}

QString PictureBoxWidget::printedText() const {
    QStringList lines;
    for (const PrintedText& printed : printed_)
        lines.append(printed.text);
    return lines.join(u'\n');
}

// Takes an offset into printedText, where a line's end counts as one character. With the lines
// "ab" and "cde", offset 4 passes the first line, loses 3 and finds "d" at 1. An offset at a
// line's end gives a rectangle without width, one beyond the text a null rectangle.
QRect PictureBoxWidget::characterRect(int offset) const {
    const QFontMetrics metrics(font());
    for (const PrintedText& printed : printed_) {
        if (offset <= printed.text.size()) {
            const QPoint at = pixelAt(printed.at) + contentsRect().topLeft();
            const int left = at.x() + metrics.horizontalAdvance(printed.text.left(offset));
            const int width = offset < printed.text.size()
                                  ? metrics.horizontalAdvance(printed.text.at(offset))
                                  : 0;
            return {left, at.y(), width, metrics.height()};
        }
        offset -= static_cast<int>(printed.text.size()) + 1; // and the line's end
    }
    return {};
}

int PictureBoxWidget::readingOffset() const {
    int offset = 0;
    for (std::size_t line = 0; line < readingLine_ && line < printed_.size(); ++line)
        offset += static_cast<int>(printed_[line].text.size()) + 1; // and the line's end
    return offset;
}

void PictureBoxWidget::setReadingOffset(int offset) {
    readingLine_ = static_cast<std::size_t>(printedText().left(offset).count(u'\n'));
}

std::optional<std::size_t> PictureBoxWidget::readingLineAfter(const QKeyEvent& event) const {
    const std::size_t last = printed_.empty() ? 0 : printed_.size() - 1;
    if (event.modifiers() == Qt::NoModifier && event.key() == Qt::Key_Up)
        return readingLine_ > 0 ? readingLine_ - 1 : 0;
    if (event.modifiers() == Qt::NoModifier && event.key() == Qt::Key_Down)
        return std::min(readingLine_ + 1, last);
    if (event.modifiers() == Qt::ControlModifier && event.key() == Qt::Key_Home)
        return 0;
    if (event.modifiers() == Qt::ControlModifier && event.key() == Qt::Key_End)
        return last;
    return std::nullopt;
}

void PictureBoxWidget::keyPressEvent(QKeyEvent* event) {
    const std::optional<std::size_t> line = readingLineAfter(*event);
    if (!line) {
        // The base class leaves the key unaccepted, so that it can go on to the parent widget.
        QFrame::keyPressEvent(event);
        return;
    }
    if (*line != readingLine_) {
        readingLine_ = *line;
        if (QAccessible::isActive()) {
            QAccessibleTextCursorEvent moved(this, readingOffset());
            QAccessible::updateAccessibility(&moved);
        }
    }
}

// Once the window has printed its whole text, as one change from what the reader heard last:
// a clear and the same text printed again tell it nothing.
void PictureBoxWidget::tellScreenReadersOfText() {
    tellScreenReadersSoon(this, [this] {
        QString text = printedText();
        if (text == textScreenReadersHeard_)
            return;
        QAccessibleTextUpdateEvent event(this, 0, textScreenReadersHeard_, text);
        // Replaced only once the event has taken the old text, and only when a notice is sent, so
        // that the next comparison is with what was last told.
        textScreenReadersHeard_ = std::move(text);
        QAccessible::updateAccessibility(&event);
    });
}

void PictureBoxWidget::paintEvent(QPaintEvent*) {
    // From here on a drawing call can ask for the next repaint.
    repaintRequested_ = false;
    QPainter painter(this);
    painter.drawImage(QRectF(contentsRect()), picture_);
    drawBorder(painter, rect(), border_);
}

} // namespace forms
