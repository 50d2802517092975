// The icon as a desktop finds it where the program is installed: the hicolor theme's scalable
// file and its sizes, each PNG as large as its folder says, the coin on transparent corners
// with its strokes sharp, and the scalable file showing the same coin as each size.
#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

const QString theme = QStringLiteral(INSTALLED_PREFIX "/share/icons/hicolor");
const int sizes[] = {16, 22, 24, 32, 48, 64, 128, 256};

QString iconFile(int size) {
    return QStringLiteral("%1/%2x%2/apps/porutemika.png").arg(theme).arg(size);
}

bool isInk(QRgb pixel) {
    return pixel == qRgba(0, 0, 0, 255);
}

bool isYellowOrInk(QRgb pixel) {
    return isInk(pixel) || pixel == qRgba(255, 255, 0, 255);
}

// The character's long horizontal stroke: the longest run of opaque black pixels along a row,
// and the rows it covers.
struct LongStroke {
    int left = 0, right = -1, top = 0, bottom = -1;
    int length() const { return right - left + 1; }
};

LongStroke longStroke(const QImage& image) {
    LongStroke stroke;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0, run = 0; x < image.width(); ++x) {
            run = isInk(image.pixel(x, y)) ? run + 1 : 0;
            if (run > stroke.length())
                stroke = {x - run + 1, x, y, y};
        }
    const auto inkAcross = [&](int y) {
        for (int x = stroke.left; x <= stroke.right; ++x)
            if (y < 0 || y >= image.height() || !isInk(image.pixel(x, y)))
                return false;
        return true;
    };
    while (inkAcross(stroke.top - 1))
        --stroke.top;
    while (inkAcross(stroke.bottom + 1))
        ++stroke.bottom;
    return stroke;
}

// A hard edge: the row just above the stroke, where only the vertical stroke meets it, holds
// no blend of the yellow and the ink (beneath it, slanting strokes begin).
bool hasAHardEdge(const QImage& image, const LongStroke& stroke) {
    for (int x = stroke.left; x <= stroke.right; ++x)
        if (!isYellowOrInk(image.pixel(x, stroke.top - 1)))
            return false;
    return true;
}

QImage drawnByTheDesktopsRenderer(const QString& svg, int size, const QString& folder) {
    const QString png = QStringLiteral("%1/%2.png").arg(folder).arg(size);
    QProcess renderer;
    renderer.start(QStringLiteral("rsvg-convert"),
                   {QStringLiteral("--width=%1").arg(size), QStringLiteral("--height=%1").arg(size),
                    QStringLiteral("--output=") + png, svg});
    if (!renderer.waitForFinished(60000) || renderer.exitCode() != 0)
        return {};
    return QImage(png).convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

// The mean difference of two images' premultiplied channels, 0 to 255.
double meanDifference(const QImage& a, const QImage& b) {
    double sum = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            sum += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) +
                   std::abs(qBlue(p) - qBlue(q)) + std::abs(qAlpha(p) - qAlpha(q));
        }
    return sum / (4.0 * a.width() * a.height());
}

} // namespace

TEST(IconTheme, HoldsTheScalableIconAndEverySizeTheEntryNames) {
    QStringList expected{QStringLiteral("scalable")};
    for (const int size : sizes)
        expected << QStringLiteral("%1x%1").arg(size);
    QStringList found;
    for (const QString& folder : QDir(theme).entryList(QDir::Dirs | QDir::NoDotAndDotDot))
        if (!QDir(theme + '/' + folder + QStringLiteral("/apps")).isEmpty())
            found << folder;
    expected.sort();
    found.sort();
    EXPECT_EQ(found, expected);
    EXPECT_TRUE(QFileInfo(theme + QStringLiteral("/scalable/apps/porutemika.svg")).size() > 0);

    QFile entry(QStringLiteral(INSTALLED_PREFIX "/share/applications/" APP_ID ".desktop"));
    ASSERT_TRUE(entry.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(entry.readAll()).split('\n');
    EXPECT_TRUE(lines.contains(QStringLiteral("Icon=porutemika"))) << qPrintable(lines.join('\n'));
}

class IconFile : public testing::TestWithParam<int> {};

TEST_P(IconFile, IsItsFoldersSizeWithTransparentCornersAndASharpCoin) {
    const int size = GetParam();
    const QImage image = QImage(iconFile(size)).convertToFormat(QImage::Format_ARGB32);
    ASSERT_EQ(image.size(), QSize(size, size)) << qPrintable(iconFile(size));
    const int last = size - 1;
    for (const QPoint corner : {QPoint(0, 0), QPoint(last, 0), QPoint(0, last), QPoint(last, last)})
        EXPECT_EQ(qAlpha(image.pixel(corner)), 0) << corner.x() << ", " << corner.y();
    // Only the coin's yellow, its ink and their blends: no gray ground.
    double coverage = 0;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const QRgb pixel = image.pixel(x, y);
            if (qAlpha(pixel) == 0)
                continue;
            ASSERT_TRUE(qRed(pixel) == qGreen(pixel) && qBlue(pixel) == 0)
                << x << ", " << y << " is " << std::hex << pixel;
            coverage += qAlpha(pixel) / 255.0;
        }
    // The disc fills the square but for its margin: π/4 of (30/32)², about 0.69.
    EXPECT_NEAR(coverage / (size * size), 0.69, 0.03);
    // The long stroke across the character is whole black pixels over most of the coin's width,
    // with a hard edge.
    const LongStroke stroke = longStroke(image);
    EXPECT_GE(stroke.length(), size * 0.55);
    EXPECT_TRUE(hasAHardEdge(image, stroke))
        << "rows " << stroke.top << " to " << stroke.bottom << ", columns " << stroke.left << " to "
        << stroke.right;
}

TEST_P(IconFile, ShowsTheCoinTheScalableFileShows) {
    const int size = GetParam();
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QImage drawn = drawnByTheDesktopsRenderer(
        theme + QStringLiteral("/scalable/apps/porutemika.svg"), size, folder.path());
    ASSERT_EQ(drawn.size(), QSize(size, size)) << "rsvg-convert did not draw the scalable icon";
    const QImage file = QImage(iconFile(size)).convertToFormat(QImage::Format_ARGB32_Premultiplied);
    // Each size moves its strokes by under half a pixel to keep them sharp, which shows less the
    // larger the size; compared over an 8 × 8 grid of blocks, nothing more differs. A coin
    // without its character differs by 18 to 34.
    const auto blocks = [](const QImage& image) {
        return image.scaled(8, 8, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    };
    EXPECT_LT(meanDifference(blocks(file), blocks(drawn)), 400.0 / size);
}

INSTANTIATE_TEST_SUITE_P(Sizes, IconFile, testing::ValuesIn(sizes),
                         [](const auto& info) { return "px" + std::to_string(info.param); });
