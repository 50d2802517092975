// Saves what an X display shows of one window, given by its id (0 for the whole screen), as a
// PNG: the tests under Wine look at the Windows build's windows with it, as X holds them.
#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>
#include <cstdio>

int main(int argc, char* argv[]) {
    qputenv("QT_QPA_PLATFORM", "xcb");
    const QGuiApplication application(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s WINDOW-ID OUTPUT.png\n", argv[0]);
        return 2;
    }
    bool isNumber = false;
    const WId window = QString::fromLocal8Bit(argv[1]).toULongLong(&isNumber, 0);
    const QPixmap shot = QGuiApplication::primaryScreen()->grabWindow(window);
    if (!isNumber || shot.isNull() || !shot.save(QString::fromLocal8Bit(argv[2]), "PNG")) {
        std::fprintf(stderr, "cannot save window %s to %s\n", argv[1], argv[2]);
        return 1;
    }
    return 0;
}
