#pragma once

#include <QByteArray>
#include <QImage>

// Pictures in the classic desktop's file formats, 24 bits per pixel, rows bottom first.
namespace ui {

// A device-independent bitmap file: file header, information header, then the pixel rows.
QByteArray bitmapFile(const QImage& image);
// An icon file of one image whose transparency mask is all zero: every pixel opaque.
QByteArray iconFile(const QImage& image);

} // namespace ui
