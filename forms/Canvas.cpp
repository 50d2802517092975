/*
 * Draws lines, points and text into a retained image and copies that image to the screen on paint.
 * Drawing calls turn canvas coordinates into whole pixels, change the image, move the current
 * position and ask for a repaint. setUp must come first, since it creates the image and sets the
 * scale the others rely on. The recording switch is shared by all canvases, while each keeps its
 * own log.
 */
#include "Canvas.h"

#include <QPainter>
#include <cmath>

namespace forms {

namespace {

bool recording = false;

constexpr double metresPerInch = 0.0254;
// Aliased lines between pixel centres cover exactly the pixels they pass through.
const QPointF pixelCentre(0.5, 0.5);

} // namespace

void Canvas::recordOperations(bool on) {
    recording = on;
}

void Canvas::setUp(CanvasScale scale) {
    scale_ = scale;
    const qreal ratio = devicePixelRatioF();
    // Sized in device pixels: an area of 200 by 100 at a ratio of 1.5 gives 300 by 150. The ratio
    // is then set on the image so that painters still work in device-independent pixels.
    picture_ = QImage(contentsRect().size() * ratio, QImage::Format_RGB32);
    picture_.setDevicePixelRatio(ratio);
    // Text on the picture gets the same size in pixels as on the widget.
    picture_.setDotsPerMeterX(qRound(logicalDpiX() / metresPerInch));
    picture_.setDotsPerMeterY(qRound(logicalDpiY() / metresPerInch));
    picture_.fill(palette().color(QPalette::Window));
    current_ = topLeft();
}

QPointF Canvas::topLeft() const {
    return {scale_.left, scale_.top};
}

QPoint Canvas::pixelAt(QPointF at) const {
    const QSize area = contentsRect().size();
    // With a scale that starts at 10 and is 20 wide, on an area of 200 pixels, x = 15 falls on (15
    // - 10) * 200 / 20 = 50.
    const double x = scale_.isTwips() ? at.x() / twipsPerPixel
                                      : (at.x() - scale_.left) * area.width() / scale_.width;
    const double y = scale_.isTwips() ? at.y() / twipsPerPixel
                                      : (at.y() - scale_.top) * area.height() / scale_.height;
    // A plain cast would round toward zero and pull -0.5 into pixel 0; floor puts it in pixel -1,
    // outside the area.
    return {static_cast<int>(std::floor(x)), static_cast<int>(std::floor(y))};
}

double Canvas::unitsPerPixelDown() const {
    return scale_.isTwips() ? twipsPerPixel : scale_.height / contentsRect().height();
}

void Canvas::record(CanvasOperation operation) {
    if (recording)
        operations_.push_back(std::move(operation));
}

void Canvas::draw(QPointF from, QPointF to, QRgb colour) {
    const QPoint start = pixelAt(from);
    const QPoint end = pixelAt(to);
    QPainter painter(&picture_);
    if (start == end) {
        painter.fillRect(QRect(start, QSize(1, 1)), QColor(colour));
    } else {
        // The square cap reaches half a pixel past each end, so that the end pixels are covered
        // too.
        painter.setPen(QPen(QColor(colour), 1, Qt::SolidLine, Qt::SquareCap));
        painter.drawLine(QPointF(start) + pixelCentre, QPointF(end) + pixelCentre);
    }
    // Keeps the exact coordinates and not the pixel, so that a chain of lineTo calls gathers no
    // rounding error. setPoint comes through here and moves the position as well.
    current_ = to;
    update();
}

void Canvas::line(QPointF from, QPointF to, QRgb colour) {
    record({CanvasOperation::Kind::Line, from, to, colour, {}});
    draw(from, to, colour);
}

void Canvas::lineTo(QPointF to, QRgb colour) {
    // Logged first, because draw() overwrites current_ with the end point.
    record({CanvasOperation::Kind::LineTo, current_, to, colour, {}});
    draw(current_, to, colour);
}

void Canvas::setPoint(QPointF at, QRgb colour) {
    record({CanvasOperation::Kind::Point, at, at, colour, {}});
    draw(at, at, colour);
}

void Canvas::print(const QString& text) {
    const QColor colour = palette().color(QPalette::WindowText);
    record({CanvasOperation::Kind::Print, current_, current_, colour.rgb(), text});
    QPainter painter(&picture_);
    // Whole pixels only, so that printing the same text again over it changes nothing.
    QFont solid = font();
    solid.setStyleStrategy(QFont::NoAntialias);
    painter.setFont(solid);
    painter.setPen(colour);
    const QFontMetrics metrics = painter.fontMetrics();
    // drawText takes the baseline, so the ascent is added to bring the text's top to the current
    // position.
    painter.drawText(QPointF(pixelAt(current_)) + QPointF(0, metrics.ascent()), text);
    // A line spacing of 16 pixels, on a scale 50 high over 100 pixels, moves the position down 16
    // * 0.5 = 8 units.
    current_ = {scale_.left, current_.y() + metrics.lineSpacing() * unitsPerPixelDown()};
    update();
}

void Canvas::clear() {
    record({CanvasOperation::Kind::Clear, topLeft(), topLeft(), 0, {}});
    picture_.fill(palette().color(QPalette::Window));
    current_ = topLeft();
    update();
}

void Canvas::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.drawImage(QRectF(contentsRect()), picture_);
    drawFrame(&painter);
}

} // namespace forms
