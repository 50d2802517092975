#include "Fonts.h"

#include <QCoreApplication>
#include <QFile>
#include <QFont>
#include <QFontDatabase>
#include <utility>

namespace ui {

void registerFontSubstitutes() {
    // Where the program's folder brings the faces (on Windows it does), each is registered only
    // if the face it stands in for is missing: a Japanese Windows keeps its own ＭＳ Ｐゴシック.
    // Elsewhere the system has them installed.
    const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/fonts/");
    const std::pair<QString, QString> shipped[] = {
        {msPGothic, QStringLiteral("ipagp.ttf")},
        {narrowSans, QStringLiteral("NimbusSansNarrow-Regular.otf")},
    };
    for (const auto& [standsInFor, file] : shipped) {
        if (QFile::exists(folder + file) && !QFontDatabase::hasFamily(standsInFor))
            QFontDatabase::addApplicationFont(folder + file);
    }
    QFont::insertSubstitution(msPGothic, QStringLiteral("IPAPGothic"));
}

} // namespace ui
