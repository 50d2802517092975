/*
 * Adds to Qt's application-wide substitution table, which font matching consults.
 */
#include "Fonts.h"

#include <QFont>

namespace ui {

void registerFontSubstitutes() {
    QFont::insertSubstitution(msPGothic, QStringLiteral("IPAPGothic"));
}

} // namespace ui
