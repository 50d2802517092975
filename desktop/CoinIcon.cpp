#include "CoinIcon.h"

#include <QPainter>
#include <QStringList>
#include <array>
#include <cmath>
#include <vector>

namespace desktop {

namespace {

constexpr double units = 32;
// The disc fills the square but for a margin of one unit; its ring is one unit wide.
constexpr double discRadius = 15;
constexpr double ringWidth = 1;
constexpr double strokeWidth = 2;
// The heads picture's yellow and ink.
constexpr QRgb yellow = qRgb(255, 255, 0);
constexpr QRgb ink = qRgb(0, 0, 0);

using Stroke = std::vector<QPointF>;

// 表, stroke by stroke, as the centre lines of pen strokes with square ends: the three
// horizontals and the vertical above, then beneath them the stroke on the left that falls, runs
// down and kicks back up, the long sweep down to the right and the short stroke above it.
const std::array<Stroke, 7>& character() {
    static const std::array<Stroke, 7> strokes = {{
        {{16, 4}, {16, 13}},
        {{8, 6}, {24, 6}},
        {{10, 10}, {22, 10}},
        {{6, 15}, {26, 15}},
        {{13, 17}, {10.5, 19.5}, {10.5, 25}, {15.5, 20.5}},
        {{16, 17}, {23, 24.5}},
        {{23, 17.5}, {20, 20.5}},
    }};
    return strokes;
}

QString number(double value) {
    return QString::number(value, 'g', 6);
}

QString colour(QRgb rgb) {
    return QColor(rgb).name();
}

// A pen width in whole pixels, at least one; a width just over a half rounds down, since a stroke
// a pixel too heavy fills a small coin.
double pixels(double width, double scale) {
    return std::max(1.0, std::floor(width * scale + 0.25));
}

// A stroke's point at this scale, put where a pen of this width covers whole pixels.
QPointF snapped(QPointF point, double scale, double width) {
    const auto snap = [&](double value) {
        return std::round(value * scale - width / 2) + width / 2;
    };
    return {snap(point.x()), snap(point.y())};
}

} // namespace

QString coinIconSvg() {
    QStringList lines;
    lines << QStringLiteral(R"(<svg xmlns="http://www.w3.org/2000/svg")"
                            R"( width="256" height="256" viewBox="0 0 %1 %1">)")
                 .arg(number(units));
    lines << QStringLiteral(
                 R"(  <circle cx="%1" cy="%1" r="%2" fill="%3" stroke="%4" stroke-width="%5"/>)")
                 .arg(number(units / 2), number(discRadius - ringWidth / 2), colour(yellow),
                      colour(ink), number(ringWidth));
    lines << QStringLiteral(R"(  <g fill="none" stroke="%1" stroke-width="%2")"
                            R"( stroke-linecap="square" stroke-linejoin="miter">)")
                 .arg(colour(ink), number(strokeWidth));
    for (const Stroke& stroke : character()) {
        QStringList points;
        for (const QPointF point : stroke)
            points << number(point.x()) + ',' + number(point.y());
        lines << QStringLiteral(R"(    <polyline points="%1"/>)").arg(points.join(' '));
    }
    lines << QStringLiteral("  </g>") << QStringLiteral("</svg>") << QString();
    return lines.join('\n');
}

QImage coinIconImage(int size) {
    QImage image(size, size, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    const double scale = size / units;

    const double ring = pixels(ringWidth, scale);
    painter.setPen(QPen(QColor(ink), ring));
    painter.setBrush(QColor(yellow));
    const double radius = discRadius * scale - ring / 2;
    painter.drawEllipse(QPointF(size / 2.0, size / 2.0), radius, radius);

    // Strokes one or two pixels wide stay hard-edged, as on the coin itself; wider ones are
    // smoothed, or their slanting edges would show steps.
    const double width = pixels(strokeWidth, scale);
    painter.setRenderHint(QPainter::Antialiasing, width > 2);
    // A stroke one pixel wide is drawn pixel by pixel along the line, so that a slanting one
    // stays unbroken.
    const double penWidth = width == 1 ? 0 : width;
    painter.setPen(QPen(QColor(ink), penWidth, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    painter.setBrush(Qt::NoBrush);
    for (const Stroke& stroke : character()) {
        std::vector<QPointF> points;
        for (const QPointF point : stroke)
            points.push_back(snapped(point, scale, width));
        painter.drawPolyline(points.data(), static_cast<int>(points.size()));
    }
    return image;
}

} // namespace desktop
