#pragma once

#include <QString>

namespace ui {

// The face every captioned control of the program asks for.
inline const QString msPGothic = QStringLiteral("ＭＳ Ｐゴシック");

// The graph window's own font: digits narrow enough for the share labels beside the axis. The
// face has no Japanese; the system's Japanese face (IPAゴシック, where nothing else is installed)
// draws the graph's axis captions and its close button's.
inline const QString narrowSans = QStringLiteral("Nimbus Sans Narrow");

// Where ＭＳ Ｐゴシック is not installed, IPA Pゴシック, metric-compatible with it, stands in;
// the faces the program's folder brings are registered where the system lacks them.
void registerFontSubstitutes();

} // namespace ui
