// The two coin pictures pixel for pixel, and the files they are stored in byte for byte.
#include "program/support/ProgramFixture.h"

#include "ui/CoinPictures.h"

#include <QtEndian>
#include <map>
#include <set>

namespace {

// qRgb sets alpha to 255, so comparing a picture's pixel with one of these colours also requires
// that pixel to be opaque.
constexpr QRgb gray = qRgb(192, 192, 192);
constexpr QRgb black = qRgb(0, 0, 0);
constexpr QRgb yellow = qRgb(255, 255, 0);
constexpr QRgb orange = qRgb(255, 128, 64);

// The disc's first and last column on rows 1 to 15; row 31 - k is as row k.
constexpr std::pair<int, int> discRows[16] = {
    {-1, -1}, {12, 19}, {9, 22}, {8, 23}, {6, 25}, {5, 26}, {4, 27}, {4, 27},
    {3, 28},  {2, 29},  {2, 29}, {2, 29}, {1, 30}, {1, 30}, {1, 30}, {1, 30}};

// Rows outside 1 to 30 are turned away before the lookup, so entry 0 of the table is never read
// and neighbours off the picture may be asked about. Row 30 reads entry 31 - 30 = 1, columns 12 to
// 19, and row 16 reads entry 15.
bool inDisc(int x, int y) {
    if (y < 1 || y > 30)
        return false;
    const auto [first, last] = discRows[y <= 15 ? y : 31 - y];
    return x >= first && x <= last;
}

// A disc pixel is on the ring when one of its four side neighbours lies outside; diagonal
// neighbours do not count. On row 2, (11, 2) is on the ring because row 1 starts at column 12,
// while (12, 2) is not.
bool onRing(int x, int y) {
    return inDisc(x, y) &&
           (!inDisc(x - 1, y) || !inDisc(x + 1, y) || !inDisc(x, y - 1) || !inDisc(x, y + 1));
}

struct FaceCase {
    const char* name;
    QImage (*picture)();
    QByteArray (*file)();
    QRgb fill;
    int grays, blacks, fills;
    // Built from two corner points, both inclusive: QPoint(5, 3) to QPoint(25, 27) covers columns
    // 5 to 25 and rows 3 to 27.
    QRect characterBox; // columns and rows the character stays within
    int strokeTop;      // the long horizontal stroke's two rows
    int strokeLeft, strokeRight;
};

// Heads must stay first, since the icon test takes faces[0] as its expected face. The three counts
// of a face add up to the 32 × 32 = 1024 pixels, as in 308 + 285 + 431.
const FaceCase faces[] = {
    {"Heads", ui::headsPicture, ui::headsBitmapFile, yellow, 308, 285, 431,
     QRect(QPoint(5, 3), QPoint(25, 27)), 14, 5, 25},
    {"Tails", ui::tailsPicture, ui::tailsBitmapFile, orange, 308, 310, 406,
     QRect(QPoint(7, 3), QPoint(24, 27)), 20, 7, 24},
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// FaceCase. Without it a failure would show the parameter as raw bytes.
void PrintTo(const FaceCase& face, std::ostream* out) {
    *out << face.name;
}

// The character: black pixels of the disc that are not its outline.
std::set<std::pair<int, int>> characterOf(const QImage& image) {
    std::set<std::pair<int, int>> pixels;
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
            if (inDisc(x, y) && !onRing(x, y) && image.pixel(x, y) == black)
                pixels.insert({x, y});
    return pixels;
}

// Reads without a bounds check, so callers assert the file's size first. The offset need not be
// aligned.
quint32 u32(const QByteArray& bytes, int at) {
    return qFromLittleEndian<quint32>(bytes.constData() + at);
}

quint16 u16(const QByteArray& bytes, int at) {
    return qFromLittleEndian<quint16>(bytes.constData() + at);
}

// A stored picture's rows of 32 pixels, blue, green, red, read the bottom row first.
QImage bottomUpRows(const QByteArray& bytes, int at) {
    // QImage's == compares formats as well as pixels, so this format has to match that of the
    // pictures it is compared with.
    QImage image(32, 32, QImage::Format_RGB32);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            // A row takes 32 × 3 = 96 bytes, already a multiple of four, so no padding follows it.
            // Row 31 starts at the given offset and row 0 at 31 × 96 = 2976 bytes after it.
            const int i = at + (31 - y) * 96 + x * 3;
            image.setPixel(x, y,
                           qRgb(static_cast<quint8>(bytes[i + 2]),
                                static_cast<quint8>(bytes[i + 1]), static_cast<quint8>(bytes[i])));
        }
    return image;
}

// The disc on its gray ground, row by row as the table gives it, closed by a black ring.
void expectDiscOnGrayWithARing(const QImage& picture) {
    // The first wrong pixel ends this helper but not its caller, because ASSERT only returns from
    // the function it stands in.
    int ring = 0;
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            const QRgb pixel = picture.pixel(x, y);
            if (!inDisc(x, y))
                ASSERT_EQ(pixel, gray) << x << "," << y;
            else
                ASSERT_NE(pixel, gray) << x << "," << y;
            if (onRing(x, y)) {
                ++ring;
                ASSERT_EQ(pixel, black) << x << "," << y;
            }
        }
    // The upper half gives 8 ring pixels on row 1, 6 on row 2, 2 on row 3, 4 on row 4 and 2 on
    // each of rows 5 to 15, which is 42; the mirrored half doubles it.
    EXPECT_EQ(ring, 84);
}

// The character within its box, its long stroke two rows thick from side to side of the box.
void expectTheCharacterInPlace(const QImage& picture, const FaceCase& face) {
    const auto character = characterOf(picture);
    // Starts null, and uniting a null rectangle with another gives the other. With no character
    // pixels it stays null, which contains() rejects, so an empty face fails.
    QRect extent;
    for (const auto& [x, y] : character)
        extent |= QRect(x, y, 1, 1);
    EXPECT_TRUE(face.characterBox.contains(extent))
        << extent.left() << "," << extent.top() << " to " << extent.right() << ","
        << extent.bottom();
    for (int y = face.strokeTop; y <= face.strokeTop + 1; ++y)
        for (int x = face.strokeLeft; x <= face.strokeRight; ++x)
            EXPECT_TRUE(character.count({x, y})) << x << "," << y;
    EXPECT_EQ(extent.left(), face.strokeLeft);
    EXPECT_EQ(extent.right(), face.strokeRight);
    // The rows just above and below the stroke may be black at one end, where another stroke can
    // pass, but not at both. For heads these are rows 13 and 16.
    for (const int y : {face.strokeTop - 1, face.strokeTop + 2})
        EXPECT_FALSE(character.count({face.strokeLeft, y}) &&
                     character.count({face.strokeRight, y}))
            << "the stroke is thicker on row " << y;
}

// The stored rows hold the face as described, not only as the program reads them back.
void expectTheStoredFace(const QByteArray& bytes, int at, const FaceCase& face) {
    const QImage stored = bottomUpRows(bytes, at);
    expectDiscOnGrayWithARing(stored);
    expectTheCharacterInPlace(stored, face);
    EXPECT_EQ(stored, face.picture());
}

} // namespace

// Each TEST_P below runs once for every entry of the faces table.
class Face : public testing::TestWithParam<FaceCase> {};

TEST_P(Face, HasExactlyThreeColoursInTheirCounts) {
    const FaceCase& face = GetParam();
    const QImage picture = face.picture();
    ASSERT_EQ(picture.size(), QSize(32, 32));
    EXPECT_FALSE(picture.hasAlphaChannel());
    std::map<QRgb, int> counts;
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
            ++counts[picture.pixel(x, y)];
    // Comparing whole maps makes a fourth colour fail too, even if it covers a single pixel.
    EXPECT_EQ(counts, (std::map<QRgb, int>{
                          {gray, face.grays}, {black, face.blacks}, {face.fill, face.fills}}));
}

TEST_P(Face, IsADiscOnGrayWithAClosedBlackRing) {
    expectDiscOnGrayWithARing(GetParam().picture());
}

TEST_P(Face, CharacterStaysInItsBoxWithItsLongStrokeInPlace) {
    expectTheCharacterInPlace(GetParam().picture(), GetParam());
}

TEST_P(Face, StrokesAreTwoPixelsThick) {
    const auto character = characterOf(GetParam().picture());
    // Tells whether the square of the given size with its top left corner at (x, y) is wholly part
    // of the character.
    const auto filled = [&](int x, int y, int size) {
        for (int dy = 0; dy < size; ++dy)
            for (int dx = 0; dx < size; ++dx)
                if (!character.count({x + dx, y + dy}))
                    return false;
        return true;
    };
    // A pixel can sit at any of four places in a 2 × 2 square, so all four are tried. For 3 × 3
    // one try is enough, because the top left pixel of any solid square is itself visited by this
    // loop.
    for (const auto& [x, y] : character) {
        // Never thinner: every pixel lies in a solid 2 × 2 square.
        EXPECT_TRUE(filled(x - 1, y - 1, 2) || filled(x, y - 1, 2) || filled(x - 1, y, 2) ||
                    filled(x, y, 2))
            << "thin at " << x << "," << y;
        // Never thicker: no solid 3 × 3 square.
        EXPECT_FALSE(filled(x, y, 3)) << "thick at " << x << "," << y;
    }
}

TEST_P(Face, IsStoredAsA24BitBitmapFile) {
    const QByteArray file = GetParam().file();
    // 54 bytes of headers and 32 × 96 = 3072 bytes of rows. The assertion guards the unchecked
    // reads below.
    ASSERT_EQ(file.size(), 3126);
    EXPECT_EQ(file.left(2), "BM");
    EXPECT_EQ(u32(file, 2), 3126u);
    EXPECT_EQ(u32(file, 6), 0u);
    EXPECT_EQ(u32(file, 10), 54u);
    EXPECT_EQ(u32(file, 14), 40u);
    EXPECT_EQ(u32(file, 18), 32u);
    // A positive height means that the bottom row is stored first, the order bottomUpRows expects.
    EXPECT_EQ(u32(file, 22), 32u);
    EXPECT_EQ(u16(file, 26), 1u);
    EXPECT_EQ(u16(file, 28), 24u);
    EXPECT_EQ(u32(file, 30), 0u);
    EXPECT_EQ(u32(file, 34), 3072u);
    EXPECT_EQ(u32(file, 38), 3780u);
    EXPECT_EQ(u32(file, 42), 3780u);
    EXPECT_EQ(u32(file, 46), 0u);
    EXPECT_EQ(u32(file, 50), 0u);
    expectTheStoredFace(file, 54, GetParam());
}

INSTANTIATE_TEST_SUITE_P(Coin, Face, testing::ValuesIn(faces),
                         [](const testing::TestParamInfo<FaceCase>& info) {
                             return std::string(info.param.name);
                         });

TEST(Icon, IsTheHeadsPictureInAnOpaqueIconFile) {
    const QByteArray file = ui::headsIconFile();
    // 22 bytes of icon directory, 40 of bitmap header, 3072 of colour rows and 128 of mask. The
    // last three make the 3240 checked below, and the colour rows start at 22 + 40 = 62.
    ASSERT_EQ(file.size(), 3262);
    EXPECT_EQ(u16(file, 0), 0u);
    EXPECT_EQ(u16(file, 2), 1u); // an icon
    EXPECT_EQ(u16(file, 4), 1u); // one image
    EXPECT_EQ(static_cast<quint8>(file[6]), 32u);
    EXPECT_EQ(static_cast<quint8>(file[7]), 32u);
    EXPECT_EQ(u16(file, 10), 1u);
    EXPECT_EQ(u16(file, 12), 24u);
    EXPECT_EQ(u32(file, 14), 3240u);
    EXPECT_EQ(u32(file, 18), 22u);
    EXPECT_EQ(u32(file, 22), 40u);
    EXPECT_EQ(u32(file, 26), 32u);
    EXPECT_EQ(u32(file, 30), 64u); // colour rows and mask rows
    EXPECT_EQ(u16(file, 34), 1u);
    EXPECT_EQ(u16(file, 36), 24u);
    EXPECT_EQ(u32(file, 38), 0u);
    EXPECT_EQ(u32(file, 42), 3200u);
    expectTheStoredFace(file, 62, faces[0]);
    // The mask starts at 62 + 3072 = 3134 and has one bit per pixel, so 32 rows of 4 bytes. mid()
    // runs to the end of the file, so the length is compared as well.
    EXPECT_EQ(file.mid(3134), QByteArray(128, '\0')); // the mask: every pixel opaque
}

TEST(Icon, ReadsBackOpaqueAsTheHeadsPicture) {
    // An icon that cannot be decoded gives a null image, which the size check stops before any
    // pixel is read.
    const QImage read = QImage::fromData(ui::headsIconFile(), "ICO");
    ASSERT_EQ(read.size(), QSize(32, 32));
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
            ASSERT_EQ(qAlpha(read.pixel(x, y)), 255) << x << "," << y;
    EXPECT_EQ(ui::programIcon(), ui::headsPicture());
}

using CoinBoxes = ProgramFixture;

TEST_F(CoinBoxes, BothCoinsShowTheSameTwoPictures) {
    const auto picture = [](forms::Image& box) {
        // Casting to a reference throws if the box holds another kind of widget, so the test fails
        // instead of comparing nothing.
        return dynamic_cast<forms::ImageWidget&>(*box.widget()).picture();
    };
    EXPECT_EQ(picture(form().coin1[0]), ui::headsPicture());
    EXPECT_EQ(picture(form().coin2[0]), ui::headsPicture());
    EXPECT_EQ(picture(form().coin1[1]), ui::tailsPicture());
    EXPECT_EQ(picture(form().coin2[1]), ui::tailsPicture());
    // If the two pictures were equal, the four checks above would pass even with heads and tails
    // swapped.
    EXPECT_NE(ui::headsPicture(), ui::tailsPicture());
}
