// Writes the program's icon for the desktop's icon theme: the scalable drawing and each size
// named on the command line, each drawn at its own size. Given a file ending in .ico instead of
// a folder, writes the sizes into that one Windows icon file.
#include "CoinIcon.h"

#include <QBuffer>
#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <cstdio>

namespace {

int cannotWrite(const QString& file) {
    std::fprintf(stderr, "cannot write %s\n", qPrintable(file));
    return 1;
}

// A Windows icon file: a directory of the images, each one a PNG of its own, which Windows reads
// at every size.
bool writeIco(QFile& file, const QList<int>& sizes) {
    QList<QByteArray> pngs;
    for (const int size : sizes) {
        QByteArray png;
        QBuffer buffer(&png);
        if (size <= 0 || size > 256 || !buffer.open(QIODevice::WriteOnly) ||
            !desktop::coinIconImage(size).save(&buffer, "PNG"))
            return false;
        pngs.append(png);
    }
    if (!file.open(QIODevice::WriteOnly))
        return false;
    QDataStream out(&file);
    out.setByteOrder(QDataStream::LittleEndian);
    out << quint16(0) << quint16(1) << quint16(sizes.size());
    quint32 offset = 6 + 16 * quint32(sizes.size());
    for (qsizetype i = 0; i < sizes.size(); ++i) {
        // A side of 256 is written as 0; 32 bits a pixel, one plane.
        const auto side = quint8(sizes[i] % 256);
        out << side << side << quint8(0) << quint8(0) << quint16(1) << quint16(32)
            << quint32(pngs[i].size()) << offset;
        offset += quint32(pngs[i].size());
    }
    for (const QByteArray& png : pngs)
        out.writeRawData(png.constData(), int(png.size()));
    return out.status() == QDataStream::Ok && file.flush();
}

} // namespace

int main(int argc, char* argv[]) {
    QGuiApplication application(argc, argv);
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s OUTPUT-FOLDER|OUTPUT.ico SIZE...\n", argv[0]);
        return 2;
    }
    const QString output = QString::fromLocal8Bit(argv[1]);
    if (output.endsWith(QStringLiteral(".ico"))) {
        QList<int> sizes;
        for (int i = 2; i < argc; ++i)
            sizes.append(QString::fromLocal8Bit(argv[i]).toInt());
        QFile ico(output);
        return writeIco(ico, sizes) ? 0 : cannotWrite(output);
    }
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
