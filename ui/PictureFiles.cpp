/*
 * Encodes an image as an uncompressed 24-bit bitmap file or a single-image icon file, appending
 * the fields in file order. Both use the same info header and bottom-up colour rows; the bitmap
 * puts a file header before them, the icon a header and entry before and a mask after. Sizes and
 * offsets are written ahead of the data they describe, so the row-size functions must agree with
 * the bytes appended later.
 */
#include "PictureFiles.h"

#include <QtEndian>

namespace ui {

namespace {

constexpr int fileHeaderSize = 14;
constexpr int infoHeaderSize = 40;
constexpr int iconHeaderSize = 6;
constexpr int iconEntrySize = 16;
constexpr int pixelsPerMetreAt96Dpi = 3780;

// Converted explicitly, so the bytes come out low first on any host.
void put16(QByteArray& out, int value) {
    const auto v = qToLittleEndian(static_cast<quint16>(value));
    out.append(reinterpret_cast<const char*>(&v), sizeof v);
}

void put32(QByteArray& out, int value) {
    const auto v = qToLittleEndian(static_cast<quint32>(value));
    out.append(reinterpret_cast<const char*>(&v), sizeof v);
}

// Rows are padded to whole 32-bit words.
int colourRowSize(const QImage& image) {
    // A width of 32 gives 96 bytes without padding; 33 gives 99 bytes of colour rounded up to 100.
    return (image.width() * 3 + 3) / 4 * 4;
}

int maskRowSize(const QImage& image) {
    // The mask has one bit per pixel: 32 pixels fit in 4 bytes, 33 need 8.
    return (image.width() + 31) / 32 * 4;
}

void putInfoHeader(QByteArray& out, const QImage& image, int height, int imageSize,
                   int pixelsPerMetre) {
    put32(out, infoHeaderSize);
    put32(out, image.width());
    put32(out, height); // positive: the bottom row comes first
    put16(out, 1);      // planes
    put16(out, 24);     // bits per pixel
    put32(out, 0);      // no compression
    put32(out, imageSize);
    put32(out, pixelsPerMetre);
    put32(out, pixelsPerMetre);
    put32(out, 0); // no palette
    put32(out, 0);
}

void putColourRows(QByteArray& out, const QImage& image) {
    const int padding = colourRowSize(image) - image.width() * 3;
    for (int y = image.height() - 1; y >= 0; --y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            // Both formats store a 24-bit pixel as blue, green, red.
            out.append(static_cast<char>(qBlue(pixel)));
            out.append(static_cast<char>(qGreen(pixel)));
            out.append(static_cast<char>(qRed(pixel)));
        }
        out.append(padding, '\0');
    }
}

} // namespace

QByteArray bitmapFile(const QImage& image) {
    const int imageSize = colourRowSize(image) * image.height();
    const int offset = fileHeaderSize + infoHeaderSize;
    QByteArray out;
    out.append("BM");
    put32(out, offset + imageSize);
    put32(out, 0); // reserved
    put32(out, offset);
    putInfoHeader(out, image, image.height(), imageSize, pixelsPerMetreAt96Dpi);
    putColourRows(out, image);
    return out;
}

QByteArray iconFile(const QImage& image) {
    const int maskSize = maskRowSize(image) * image.height();
    const int imageSize = colourRowSize(image) * image.height() + maskSize;
    QByteArray out;
    put16(out, 0); // reserved
    put16(out, 1); // an icon
    put16(out, 1); // one image
    // Each side gets a single byte; 256 wraps to 0, which is how the icon format writes 256.
    out.append(static_cast<char>(image.width()));
    out.append(static_cast<char>(image.height()));
    out.append('\0'); // no palette
    out.append('\0'); // reserved
    put16(out, 1);    // planes
    put16(out, 24);   // bits per pixel
    // The entry's size covers the info header, the colour rows and the mask, but not the 22 bytes
    // before them.
    put32(out, infoHeaderSize + imageSize);
    put32(out, iconHeaderSize + iconEntrySize);
    // The image's height counts the colour rows and the mask rows.
    putInfoHeader(out, image, image.height() * 2, imageSize, 0);
    putColourRows(out, image);
    // A zero mask bit lets the colour pixel show, so the whole image is opaque.
    out.append(maskSize, '\0');
    return out;
}

} // namespace ui
