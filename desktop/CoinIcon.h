#pragma once

#include <QImage>
#include <QString>

// The program's icon for the desktop: the heads coin (a yellow disc, its black ring and 表 in
// strokes two units wide) on a 32-unit square, its corners transparent. One drawing gives both
// the scalable file and the fixed sizes, so they never show different coins.
namespace desktop {

// The drawing as an SVG document.
QString coinIconSvg();

// The drawing at size × size pixels, its strokes moved to whole pixels so that they stay sharp.
QImage coinIconImage(int size);

} // namespace desktop
