#pragma once

#include <QString>

namespace ui {

// The face every captioned control of the program asks for.
inline const QString msPGothic = QStringLiteral("ＭＳ Ｐゴシック");

// Where ＭＳ Ｐゴシック is not installed, IPA Pゴシック, metric-compatible with it, stands in.
void registerFontSubstitutes();

} // namespace ui
