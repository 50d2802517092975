#pragma once

#include <QByteArray>
#include <QImage>

// The coins' two faces: a yellow coin marked 表 for heads and an orange one marked 裏 for tails,
// 32 × 32 pixels each. The heads face is also the icon of the main window and of the program.
namespace ui {

// The faces as the program stores them: 24-bit bitmap files of 3126 bytes.
QByteArray headsBitmapFile();
QByteArray tailsBitmapFile();
// The heads face as an icon file of 3262 bytes, fully opaque.
QByteArray headsIconFile();

// The pictures the coin boxes show, read from the stored files.
QImage headsPicture();
QImage tailsPicture();
// The icon the main window and the program carry, read from the icon file.
QImage programIcon();

} // namespace ui
