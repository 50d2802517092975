/*
 * Draws on a picture box and reads the result back from its picture, its current position, its
 * record of operations and its accessible text. The expected pixels come from pixelAt, which maps
 * scale units to pixels inside the border and is checked first with fixed numbers. Pictures are
 * stored in device pixels, so the helpers multiply by the device pixel ratio before they look up a
 * colour. The fixture switches the recording of operations on before each test and off after it,
 * as that switch belongs to the widget class and not to one box.
 */
#include "forms/windows/Form.h"
#include "forms/windows/PictureBox.h"
#include "forms/windows/Runtime.h"

#include <QAccessible>
#include <QCoreApplication>
#include <gtest/gtest.h>

using forms::DrawingOperation;
using forms::lang::QBColor;
using Kind = forms::DrawingOperation::Kind;

namespace {

// qRgb sets the alpha byte to 255. The pixel comparisons below mask with RGB_MASK, so that only
// red, green and blue count.
const QRgb white = qRgb(255, 255, 255);
const QRgb black = qRgb(0, 0, 0);
const QRgb red = qRgb(255, 0, 0);

const forms::TextStyle canvasStyle{
    {}, {}, forms::Colour::fromRgb(255, 255, 255), forms::Border::Sunken3D};

// The row keeps a pointer to canvasStyle, which therefore has to outlive every row made here; as a
// constant of the namespace it does. The geometry counts 15 units to the pixel: 9495 / 15 = 633
// and 4815 / 15 = 321.
forms::ControlDesign canvasRow(forms::DrawingScale scale) {
    forms::ControlDesign row;
    row.name = QStringLiteral("Picture1");
    row.kind = forms::ControlKind::PictureBox;
    row.geometry = {120, 600, 9495, 4815}; // 633 x 321 pixels, 629 x 317 inside the border
    row.style = &canvasStyle;
    row.tabIndex = 0;
    row.scale = scale;
    return row;
}

const forms::ControlDesign plotRow = canvasRow({0, 0, 1100, 120});
const forms::ControlDesign twipsRow = canvasRow({});

class CanvasForm : public forms::Form {
  public:
    explicit CanvasForm(const forms::ControlDesign& row)
        : Form({QStringLiteral("canvas"), {0, 0, 9750, 6225}}), Picture1(*this, row) {}
    forms::PictureBox Picture1;
};

// The colour of a device-independent pixel of the drawing area, checked over every device pixel
// it covers: at a pixel ratio of 2 a pixel is a block of four.
QRgb colourAt(const forms::PictureBox& box, QPoint pixel) {
    const QImage& picture = box.picture();
    // Multiplying a position by the ratio gives the top-left device pixel of its block. At ratio
    // 2, pixel (10, 20) covers the device pixels (20, 40) to (21, 41).
    const int ratio = qRound(picture.devicePixelRatio());
    const QRgb first = picture.pixel(pixel * ratio);
    for (int dy = 0; dy < ratio; ++dy)
        for (int dx = 0; dx < ratio; ++dx)
            if (picture.pixel(pixel * ratio + QPoint(dx, dy)) != first)
                ADD_FAILURE() << "pixel " << pixel.x() << "," << pixel.y() << " is not one colour";
    return first & RGB_MASK;
}

// Whether a slanted line passes through some part of the pixel.
bool touches(const forms::PictureBox& box, QPoint pixel, QRgb colour) {
    const QImage& picture = box.picture();
    const int ratio = qRound(picture.devicePixelRatio());
    for (int dy = 0; dy < ratio; ++dy)
        for (int dx = 0; dx < ratio; ++dx)
            if ((picture.pixel(pixel * ratio + QPoint(dx, dy)) & RGB_MASK) == (colour & RGB_MASK))
                return true;
    return false;
}

// Walks over device pixels, so it needs no ratio and also notices a mark smaller than one
// device-independent pixel.
bool allWhite(const QImage& picture) {
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            if ((picture.pixel(x, y) & RGB_MASK) != (white & RGB_MASK))
                return false;
    return true;
}

class PictureBoxTest : public testing::Test {
  protected:
    // The test framework builds the fixture's members before it calls SetUp, so the form already
    // exists when the runtime restarts and recording begins.
    void SetUp() override {
        forms::restartForTests();
        forms::PictureBoxWidget::recordOperations(true);
    }
    void TearDown() override {
        forms::PictureBoxWidget::recordOperations(false);
        forms::restartForTests();
        // An ordinary pass over the event queue leaves deferred deletions waiting when no event
        // loop is running, so they are asked for by type. The form is still alive here, because
        // members are destroyed after TearDown.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    CanvasForm plot{plotRow};
    // Refers into plot and so must stay declared after it.
    forms::PictureBox& box = plot.Picture1;
};

} // namespace

TEST_F(PictureBoxTest, TheScaleSpansTheAreaInsideTheBorder) {
    EXPECT_EQ(box.picture().deviceIndependentSize().toSize(), QSize(629, 317));
    EXPECT_TRUE(allWhite(box.picture()));
    EXPECT_EQ(box.pixelAt(0, 0), QPoint(0, 0));
    // Half the scale falls on 314.5 and 158.5, and the fraction is dropped, not rounded.
    EXPECT_EQ(box.pixelAt(550, 60), QPoint(314, 158));
    EXPECT_EQ(box.pixelAt(1099.9f, 119.9f), QPoint(628, 316)) << "the last pixel inside";
    EXPECT_EQ(box.pixelAt(1100, 120), QPoint(629, 317)) << "the far edges lie just outside";
}

TEST_F(PictureBoxTest, ATwipsScaleCountsFifteenToThePixel) {
    CanvasForm help(twipsRow);
    EXPECT_EQ(help.Picture1.pixelAt(150, 300), QPoint(10, 20));
    // 14 / 15 is below one pixel and 29 / 15 is 1.93, so both are cut down, to 0 and 1.
    EXPECT_EQ(help.Picture1.pixelAt(14, 29), QPoint(0, 1));
}

TEST_F(PictureBoxTest, ALineCoversItsPixelsFromStartToEndOnePixelWide) {
    box.line(100, 85, 110, 85, QBColor(12));
    // 100 * 629 / 1100 is 57.2 and 110 * 629 / 1100 is 62.9, so the line covers the six pixels 57
    // to 62 in row 224, its end pixel included. The checks after the loop look at the white
    // neighbours on all four sides.
    const QPoint start = box.pixelAt(100, 85), end = box.pixelAt(110, 85);
    for (int x = start.x(); x <= end.x(); ++x)
        EXPECT_EQ(colourAt(box, {x, start.y()}), red & RGB_MASK) << x;
    EXPECT_EQ(colourAt(box, start - QPoint(1, 0)), white & RGB_MASK);
    EXPECT_EQ(colourAt(box, end + QPoint(1, 0)), white & RGB_MASK);
    EXPECT_EQ(colourAt(box, start - QPoint(0, 1)), white & RGB_MASK);
    EXPECT_EQ(colourAt(box, start + QPoint(0, 1)), white & RGB_MASK);
}

TEST_F(PictureBoxTest, ACopyOfThePictureKeepsWhatItHeld) {
    // QImage copies share their pixels until one of them is written to, so drawing has to detach
    // from this copy first. Otherwise the line below would show up in it too.
    const QImage before = box.picture();
    box.line(0, 0, 1099, 119, QBColor(0));
    box.setPoint(550, 60, QBColor(12));
    EXPECT_TRUE(allWhite(before)) << "drawing must not reach into a copy taken earlier";
    EXPECT_FALSE(allWhite(box.picture()));
}

TEST_F(PictureBoxTest, APointSetsOnePixelAndTheCurrentPosition) {
    box.setPoint(101, 10, QBColor(9));
    const QPoint at = box.pixelAt(101, 10);
    EXPECT_EQ(colourAt(box, at), qRgb(0, 0, 255) & RGB_MASK);
    for (const QPoint side : {QPoint(1, 0), QPoint(-1, 0), QPoint(0, 1), QPoint(0, -1)})
        EXPECT_EQ(colourAt(box, at + side), white & RGB_MASK);
    EXPECT_EQ(box.currentPosition(), QPointF(101, 10));
}

TEST_F(PictureBoxTest, LineToStartsAtTheCurrentPositionAndEndsThere) {
    box.setPoint(101, 10, QBColor(2));
    box.lineTo(102, 60, QBColor(2));
    box.lineTo(103, 77, QBColor(2));
    EXPECT_EQ(box.currentPosition(), QPointF(103, 77));
    // A point is recorded with the same start and end. Each lineTo starts where the previous
    // operation ended, so the three entries form a chain.
    const std::vector<DrawingOperation> expected = {
        {Kind::Point, {101, 10}, {101, 10}, QBColor(2), {}},
        {Kind::LineTo, {101, 10}, {102, 60}, QBColor(2), {}},
        {Kind::LineTo, {102, 60}, {103, 77}, QBColor(2), {}},
    };
    EXPECT_EQ(box.operations(), expected);
    EXPECT_TRUE(touches(box, box.pixelAt(102, 40), QBColor(2))) << "the steep segment is drawn";
}

TEST_F(PictureBoxTest, PrintPutsTheTextBelowAndRightOfThePositionThenGoesToTheNextLine) {
    box.setCurrentPosition(930, 100);
    box.print(QStringLiteral("(横軸は出た回数)"));
    const QPoint at = box.pixelAt(930, 100);
    const QImage& picture = box.picture();
    const qreal ratio = picture.devicePixelRatio();
    // Pixels, measured with the window's own font, as print is expected to use it.
    const int lineHeight = QFontMetrics(plot.window()->font()).lineSpacing();
    bool inked = false;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            if ((picture.pixel(x, y) & RGB_MASK) == (white & RGB_MASK))
                continue;
            // The loop runs over device pixels, while the position and line height are
            // device-independent, hence the division by the ratio.
            EXPECT_GE(x / ratio, at.x());
            EXPECT_GE(y / ratio, at.y());
            EXPECT_LT(y / ratio, at.y() + lineHeight);
            inked = true;
        }
    // Without this check the test would pass on an empty picture, where the comparisons in the
    // loop are never reached.
    EXPECT_TRUE(inked);
    EXPECT_FLOAT_EQ(box.currentPosition().x(), 0);
    // The step down is converted from pixels to scale units: a line of 12 pixels would be 12 * 120
    // / 317, about 4.54 units. The horizontal position goes back to 0 and not to the 930 where the
    // text began.
    EXPECT_NEAR(box.currentPosition().y(), 100 + lineHeight * 120.0 / 317, 1e-3);
}

TEST_F(PictureBoxTest, InTwipsEachPrintedLineIsOneLineHeightLower) {
    CanvasForm help(twipsRow);
    help.Picture1.print(QStringLiteral("　【問　　題】"));
    // An empty text still moves down one line, which is why two line heights are expected, at 15
    // units to the pixel.
    help.Picture1.print({});
    const int lineHeight = QFontMetrics(help.window()->font()).lineSpacing();
    EXPECT_EQ(help.Picture1.currentPosition(), QPointF(0, 2 * lineHeight * 15));
}

TEST_F(PictureBoxTest, TextPastTheRightEdgeIsCutOff) {
    // 1090 * 629 / 1100 is 623.3, so six pixels remain up to the last one, 628: far too few for
    // the forty squares.
    box.setCurrentPosition(1090, 50);
    box.print(QString(40, u'■'));
    EXPECT_EQ(box.picture().deviceIndependentSize().toSize(), QSize(629, 317));
    EXPECT_NE(colourAt(box, box.pixelAt(1099.9f, 52)), white & RGB_MASK) << "ink up to the edge";
}

TEST_F(PictureBoxTest, ClsPaintsItWhiteAndGoesBackToTheTopLeft) {
    box.line(0, 0, 1100, 120, black);
    box.setCurrentPosition(500, 50);
    box.cls();
    EXPECT_TRUE(allWhite(box.picture()));
    EXPECT_EQ(box.currentPosition(), QPointF(0, 0));
    // Clearing is itself recorded, as the latest operation.
    EXPECT_EQ(box.operations().back().kind, Kind::Clear);
}

// What a screen reader reads: the texts since the last clear, in the order printed, each once
// however often printed at the same place, as the picture shows them.
TEST_F(PictureBoxTest, ReadsAsTheTextsPrintedSinceTheLastClearEachOnce) {
    box.print(QStringLiteral("gone"));
    QAccessibleTextInterface* text =
        QAccessible::queryAccessibleInterface(box.widget())->textInterface();
    ASSERT_NE(text, nullptr);
    // Asks the same interface again at each call, so the text read follows the prints and clears
    // made in between.
    const auto read = [text] { return text->text(0, text->characterCount()); };
    EXPECT_EQ(read(), QStringLiteral("gone"));
    box.cls();
    EXPECT_EQ(read(), QString());
    // The second round prints the same texts at the same places and must add nothing. Five prints
    // after the clear therefore read as three lines, the last of them differing from the first by
    // its place alone.
    for (int again = 0; again < 2; ++again) {
        box.setCurrentPosition(60, 8);
        box.print(QStringLiteral("1.00"));
        box.print(QStringLiteral("below"));
    }
    box.setCurrentPosition(60, 110);
    box.print(QStringLiteral("1.00"));
    EXPECT_EQ(read(), QStringLiteral("1.00\nbelow\n1.00")) << "the same text elsewhere reads again";
}

TEST_F(PictureBoxTest, ThePictureOutlivesRepaintsAndGoesWithTheWindow) {
    forms::dispatch([&] { plot.Show(); });
    box.line(100, 110, 1100, 110, black);
    QWidget& canvas = *box.widget();
    // pixelAt counts from inside the border, whereas the grabbed image contains the border too, so
    // the offset of the contents is added.
    const QPoint inside = box.pixelAt(500, 110) + canvas.contentsRect().topLeft();
    const auto shown = [&] {
        const QImage image = canvas.grab().toImage();
        return image.pixel(inside * image.devicePixelRatio()) & RGB_MASK;
    };
    EXPECT_EQ(shown(), black & RGB_MASK);
    canvas.hide(); // covered and uncovered: the widget paints again from the picture
    canvas.show();
    canvas.repaint();
    EXPECT_EQ(shown(), black & RGB_MASK);

    forms::dispatch([&] { plot.Unload(); });
    forms::dispatch([&] { plot.Show(); });
    EXPECT_TRUE(allWhite(box.picture())) << "a new load starts a white picture";
    EXPECT_TRUE(box.operations().empty());
    EXPECT_EQ(box.currentPosition(), QPointF(0, 0));
}

TEST(QBColorTest, GivesTheClassicPaletteAndRefusesOtherIndices) {
    EXPECT_EQ(QBColor(0), qRgb(0, 0, 0));
    EXPECT_EQ(QBColor(2), qRgb(0, 128, 0));
    EXPECT_EQ(QBColor(3), qRgb(0, 128, 128));
    EXPECT_EQ(QBColor(7), qRgb(192, 192, 192));
    EXPECT_EQ(QBColor(8), qRgb(128, 128, 128));
    EXPECT_EQ(QBColor(9), qRgb(0, 0, 255));
    EXPECT_EQ(QBColor(12), qRgb(255, 0, 0));
    EXPECT_EQ(QBColor(15), qRgb(255, 255, 255));
    // The nearest indices on either side of the valid range 0 to 15.
    for (const int index : {-1, 16})
        try {
            (void)QBColor(index);
            ADD_FAILURE() << index << " gave a colour";
        } catch (const forms::RuntimeError& error) {
            EXPECT_EQ(error.number(), forms::ErrorNumber::InvalidProcedureCall);
        }
}
