/*
 * Draws the two coin faces from text tables and turns them into file bytes and pictures. draw()
 * paints a table with the coin's colour, bitmapFile() or iconFile() encodes the result, and
 * decoded() reads such bytes back, so the pictures shown come from the same encoding that the file
 * functions return. Those functions build their bytes anew on each call, while the pictures are
 * decoded on first use and kept.
 */
#include "CoinPictures.h"
#include "PictureFiles.h"

#include <QColor>
#include <array>
#include <string_view>

namespace ui {

namespace {

using Rows = std::array<std::string_view, 32>;

// The faces pixel for pixel, one text row per pixel row: '.' the light-gray ground, '#' the
// black outline and character, 'o' the coin's own colour.
constexpr Rows heads = {
    "................................", "............########............",
    ".........###oooooooo###.........", "........#oooooo##oooooo#........",
    "......##ooooooo##ooooooo##......", ".....#o##################o#.....",
    "....#oo##################oo#....", "....#oooooooooo##oooooooooo#....",
    "...#ooooooooooo##ooooooooooo#...", "..#oooooo##############oooooo#..",
    "..#oooooo##############oooooo#..", "..#oooooooooooo##oooooooooooo#..",
    ".#ooooooooooooo##ooooooooooooo#.", ".#ooooooooooooo##ooooooooooooo#.",
    ".#ooo#####################oooo#.", ".#ooo#####################oooo#.",
    ".#oooooooooo##o##oooooo##ooooo#.", ".#ooooooooo###o###oooo###ooooo#.",
    ".#oooooooo###ooo###oo###oooooo#.", ".#ooooooo###oo##o######ooooooo#.",
    "..#oooooo##ooo##oo###oooooooo#..", "..#oooooo##oo##oooo###ooooooo#..",
    "..#oooooo##oo##ooooo###oooooo#..", "...#ooooo##o##ooooooo###oooo#...",
    "....#oooo##o##oooooooo###oo#....", "....#oooo####ooooooooo###oo#....",
    ".....#ooo####ooooooooooooo#.....", "......##oooooooooooooooo##......",
    "........#oooooooooooooo#........", ".........###oooooooo###.........",
    "............########............", "................................",
};

// Takes the same characters as the heads table; the two coins differ in colour only through the
// fill passed to draw().
constexpr Rows tails = {
    "................................", "............########............",
    ".........###oooooooo###.........", "........#oooooo##oooooo#........",
    "......##ooooooo##ooooooo##......", ".....#oo################oo#.....",
    "....#ooo################ooo#....", "....#oooooooooooooooooooooo#....",
    "...#oooooo############oooooo#...", "..#ooooooo############ooooooo#..",
    "..#ooooooo##ooo##ooo##ooooooo#..", "..#ooooooo############ooooooo#..",
    ".#oooooooo############oooooooo#.", ".#oooooooo##ooo##ooo##oooooooo#.",
    ".#oooooooo############oooooooo#.", ".#oooooooo############oooooooo#.",
    ".#ooooooooooooo##ooooooooooooo#.", ".#ooooooooo##########ooooooooo#.",
    ".#ooooooooo##########ooooooooo#.", ".#ooooooooooooo##ooooooooooooo#.",
    "..#oooo##################oooo#..", "..#oooo##################oooo#..",
    "..#oooooooo##oo##ooooo##ooooo#..", "...#ooooooo##oo###ooo###oooo#...",
    "....#ooooo##o##o###o###oooo#....", "....#ooooo##o##oo#####ooooo#....",
    ".....#oooo####oooo###ooooo#.....", "......##oo####ooooo##ooo##......",
    "........#oooooooooooooo#........", ".........###oooooooo###.........",
    "............########............", "................................",
};

constexpr QRgb ground = qRgb(192, 192, 192);
constexpr QRgb ink = qRgb(0, 0, 0);
constexpr QRgb yellow = qRgb(255, 255, 0);
constexpr QRgb orange = qRgb(255, 128, 64);

// A table needs 32 rows of 32 characters: the loops follow the image's size, and indexing a
// string_view checks no bounds. Row 1 of the heads, for example, has 12 dots and then 8 '#', so
// pixels 12 to 19 become ink.
QImage draw(const Rows& rows, QRgb fill) {
    QImage image(32, 32, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const char pixel = rows[y][x];
            // A character other than '#' and 'o' falls through to the ground colour.
            image.setPixel(x, y, pixel == '#' ? ink : pixel == 'o' ? fill : ground);
        }
    return image;
}

// Naming the format selects Qt's reader for it, and the conversion gives both kinds of file one
// pixel format. Bytes that Qt cannot read give a null image, which stays null through the
// conversion.
QImage decoded(const QByteArray& file, const char* format) {
    return QImage::fromData(file, format).convertToFormat(QImage::Format_RGB32);
}

} // namespace

// A row takes 32 × 3 = 96 bytes and needs no padding, so the size is 54 bytes of headers + 32 × 96
// = 3126.
QByteArray headsBitmapFile() {
    return bitmapFile(draw(heads, yellow));
}

QByteArray tailsBitmapFile() {
    return bitmapFile(draw(tails, orange));
}

// 22 bytes of icon header and entry, 40 of info header, 3072 of colour and 32 × 4 of mask make
// 3262.
QByteArray headsIconFile() {
    return iconFile(draw(heads, yellow));
}

QImage headsPicture() {
    // Encoded and decoded once; later calls return a QImage that shares the same pixel data until
    // someone changes it.
    static const QImage picture = decoded(headsBitmapFile(), "BMP");
    return picture;
}

QImage tailsPicture() {
    static const QImage picture = decoded(tailsBitmapFile(), "BMP");
    return picture;
}

QImage programIcon() {
    // Decoded from the icon bytes rather than taken from headsPicture(), so it depends on Qt's ICO
    // reader being available.
    static const QImage icon = decoded(headsIconFile(), "ICO");
    return icon;
}

} // namespace ui
