// Writes the program's icon for the desktop's icon theme: the heads icon at its own 32 x 32 and
// enlarged to 64 and 128 pixel for pixel, so its hard edges stay hard.
#include "ui/Form1Layout.h"

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <cstdio>

int main(int argc, char* argv[]) {
    QGuiApplication application(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT-FOLDER\n", argv[0]);
        return 2;
    }
    const auto icon = ui::form1Layout().design.icon;
    if (!icon) {
        std::fputs("the main window has no icon\n", stderr);
        return 1;
    }
    const QImage image = icon();
    for (const int size : {32, 64, 128}) {
        const QString folder =
            QStringLiteral("%1/%2").arg(QString::fromLocal8Bit(argv[1])).arg(size);
        const QString file = folder + QStringLiteral("/porutemika.png");
        const QImage sized =
            image.scaled(size, size, Qt::IgnoreAspectRatio, Qt::FastTransformation);
        if (!QDir().mkpath(folder) || !sized.save(file, "PNG")) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(file));
            return 1;
        }
    }
    return 0;
}
