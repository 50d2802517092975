// Writes the program's icon for the desktop's icon theme: the scalable drawing and each size
// named on the command line, each drawn at its own size.
#include "CoinIcon.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <cstdio>

namespace {

int cannotWrite(const QString& file) {
    std::fprintf(stderr, "cannot write %s\n", qPrintable(file));
    return 1;
}

} // namespace

int main(int argc, char* argv[]) {
    QGuiApplication application(argc, argv);
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s OUTPUT-FOLDER SIZE...\n", argv[0]);
        return 2;
    }
    const QString output = QString::fromLocal8Bit(argv[1]);
    QFile svg(output + QStringLiteral("/scalable/porutemika.svg"));
    if (!QDir().mkpath(output + QStringLiteral("/scalable")) || !svg.open(QIODevice::WriteOnly) ||
        svg.write(desktop::coinIconSvg().toUtf8()) < 0)
        return cannotWrite(svg.fileName());
    for (int i = 2; i < argc; ++i) {
        const int size = QString::fromLocal8Bit(argv[i]).toInt();
        const QString folder = QStringLiteral("%1/%2").arg(output).arg(size);
        const QString file = folder + QStringLiteral("/porutemika.png");
        if (size <= 0 || !QDir().mkpath(folder) || !desktop::coinIconImage(size).save(file, "PNG"))
            return cannotWrite(file);
    }
    return 0;
}
