// The main window as it stands on the screen: every control read back from the live widgets
// against the window's tables, the window itself, its tab order and a few rendered pixels.
#include "program/support/ProgramFixture.h"
#include "support/WindowWaits.h"

#include "app/Program.h"
#include "forms/widgets/LabelWidget.h"
#include "ui/CoinPictures.h"
#include "ui/Form1Layout.h"

#include <QApplication>
#include <QFontInfo>
#include <QPushButton>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace {

using Kind = forms::ControlKind;

// Picks the expected font in fontOf and, for labels, the border and background that expectLabel
// looks for.
enum class Style { Cell, Heading, Title, LargeButton, SmallButton, Picture, Line, Media };
enum class Face { None, Heads, Tails };

constexpr QRgb black = qRgb(0, 0, 0);
constexpr QRgb white = qRgb(255, 255, 255);
// The gray of the window's own background, also found in the inner edge of the sunken labels and
// in the corners of the coins.
constexpr QRgb face3D = qRgb(192, 192, 192);
constexpr QRgb darkGray = qRgb(128, 128, 128);
constexpr QRgb pink = qRgb(255, 192, 192);
constexpr QRgb blue = qRgb(0, 0, 255);
constexpr QRgb red = qRgb(255, 0, 0);

// One control as the window's tables give it, in twips. Visibility is the one the window shows
// once active: coin 1 heads and coin 2 tails.
struct Expected {
    const char* name;
    Kind kind;
    const char* caption;
    int left, top, width, height;
    Style style;
    // -1 marks what has no place in the tab order: the line and the coin pictures.
    int tabIndex;
    // The rows are filled in by position, so a new field belongs at the end, or the helpers below
    // would put their values in the wrong ones.
    bool visible = true;
    QRgb fore = black;
    Face face = Face::None;
};

// Each label is 375 twips high, which is 25 pixels.
Expected label(const char* name, const char* caption, int left, int top, int width, Style style,
               int tabIndex, QRgb fore = black) {
    return {name, Kind::Label, caption, left, top, width, 375, style, tabIndex, true, fore};
}

// Cells are 1215 twips wide but stand 1200 apart, and 375 high but 360 apart, so neighbors share
// one pixel column or row. Label3 covers x from 16 to 96 and Label5 begins at 96. RenderedWindow
// checks these seams.
Expected cell(const char* name, const char* caption, int left, int top, int tabIndex,
              QRgb fore = black) {
    return label(name, caption, left, top, 1215, Style::Cell, tabIndex, fore);
}

Expected button(const char* name, const char* caption, int left, int top, int width, int height,
                Style style, int tabIndex, bool visible = true) {
    return {name, Kind::CommandButton, caption, left, top, width, height, style, tabIndex, visible};
}

// Both faces of a coin stand at the same place and size, 81 by 65 pixels, and just one of the two
// is visible.
Expected coin(const char* name, int left, Face face, bool visible) {
    return {name, Kind::Image, "", left, 720, 1215, 975, Style::Picture, -1, visible, black, face};
}

// Feeds one LiveLayout test per row, and LayoutHoldsExactlyTheWindowsControls compares its names
// with the layout's, so a control added to the window needs a row here.
const std::vector<Expected> controls = {
    button("Command4", "終了", 0, 0, 855, 375, Style::SmallButton, 25),
    label("Label15", "ポルテミカ", 1800, 0, 2895, Style::Title, 28),
    button("Command7", "HELP", 4800, 0, 855, 375, Style::SmallButton, 32),
    button("Command5", "初期化", 5640, 0, 855, 375, Style::SmallButton, 26),
    {"Line1", Kind::Line, "", 0, 360, 6480, 0, Style::Line, -1},
    coin("coin1(0)", 1560, Face::Heads, true),
    coin("coin1(1)", 1560, Face::Tails, false),
    coin("coin2(0)", 3840, Face::Heads, false),
    coin("coin2(1)", 3840, Face::Tails, true),
    label("Label1", "コイン１", 1560, 1800, 1215, Style::Heading, 0),
    label("Label2", "コイン２", 3840, 1800, 1215, Style::Heading, 1),
    cell("Label3", "コイン１", 240, 2400, 4),
    cell("Label5", "表", 1440, 2400, 6, blue),
    cell("Label7", "表", 2640, 2400, 8, blue),
    cell("Label10", "裏", 3840, 2400, 11, red),
    cell("Label11", "裏", 5040, 2400, 12, red),
    cell("Label4", "コイン２", 240, 2760, 5),
    cell("Label6", "表", 1440, 2760, 7, blue),
    cell("Label9", "裏", 2640, 2760, 10, red),
    cell("Label8", "表", 3840, 2760, 9, blue),
    cell("Label12", "裏", 5040, 2760, 13, red),
    cell("Label13", "度　数", 240, 3120, 14),
    cell("dosuu1", "", 1440, 3120, 15),
    cell("dosuu2", "", 2640, 3120, 16),
    cell("dosuu3", "", 3840, 3120, 17),
    cell("dosuu4", "", 5040, 3120, 18),
    cell("Label14", "確　率", 240, 3480, 19),
    cell("kaku1", "", 1440, 3480, 20),
    cell("kaku2", "", 2640, 3480, 21),
    cell("kaku3", "", 3840, 3480, 22),
    cell("kaku4", "", 5040, 3480, 23),
    label("Label16", "実験回数", 240, 4080, 1575, Style::Cell, 29),
    label("Label17", "", 240, 4440, 1575, Style::Cell, 30),
    button("Command3", "実験停止", 2280, 4440, 1575, 495, Style::LargeButton, 24),
    button("Command1", "実験開始", 4320, 4440, 1575, 495, Style::LargeButton, 2),
    button("Command6", "グラフ表示", 240, 5040, 1575, 375, Style::LargeButton, 31),
    button("Command2", "コインが止まる", 120, 1320, 1095, 615, Style::LargeButton, 3, false),
    {"MMControl1", Kind::MediaControl, "", 2520, 5040, 3540, 330, Style::Media, 27, false},
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// Expected; without it a failure would print the struct's raw bytes.
void PrintTo(const Expected& e, std::ostream* out) {
    *out << e.name;
}

// At 96 dots per inch a pixel is 15 twips. The table's values are multiples of 15, so the division
// loses nothing: Command1 at 4320, 4440, sized 1575 by 495, becomes 288, 296, 105 by 33.
QRect pixelsOf(const Expected& e) {
    return {e.left / 15, e.top / 15, e.width / 15, e.height / 15};
}

// Parentheses are not allowed in a GoogleTest name: coin1(0) becomes coin1_0.
std::string testName(const testing::TestParamInfo<Expected>& info) {
    std::string name = info.param.name;
    std::erase_if(name, [](char c) { return c == ')'; });
    std::replace(name.begin(), name.end(), '(', '_');
    return name;
}

struct FontExpectation {
    double pointSize;
    bool bold;
};

FontExpectation fontOf(Style style) {
    switch (style) {
    case Style::LargeButton:
        return {12, true};
    case Style::SmallButton:
        return {11.25, false};
    // Covers the labels of all three styles. Pictures, the line and the media control end up here
    // too, but no test asks for their font.
    default:
        return {15.75, true};
    }
}

// A widget rendered at a device pixel ratio, by default the screen's, read back in window
// pixels: each must come out as one solid block of device pixels, or the drawing is not sharp.
class Rendering {
  public:
    // Rounded because at() needs a whole number of device pixels to each window pixel.
    explicit Rendering(QWidget* widget) : Rendering(widget, qRound(widget->devicePixelRatioF())) {}
    Rendering(QWidget* widget, int ratio)
        : image_(widget->size() * ratio, QImage::Format_RGB32), ratio_(ratio) {
        // Has to be set before the drawing: it makes the painter scale window coordinates up to
        // the image. A window of 434 by 374 at ratio 2 fills 868 by 748 device pixels.
        image_.setDevicePixelRatio(ratio);
        widget->render(&image_);
    }

    int width() const { return image_.width() / ratio_; }
    int height() const { return image_.height() / ratio_; }
    int ratio() const { return ratio_; }
    const QImage& devicePixels() const { return image_; }

    // Takes window pixels. At ratio 2 the point 16, 160 is the block of columns 32 and 33 in rows
    // 320 and 321, and all four must agree. A blurred block is reported but does not stop the
    // test, and the color of its first pixel is returned. At ratio 1 the block is that one pixel.
    QRgb at(int x, int y) const {
        const QRgb first = image_.pixel(x * ratio_, y * ratio_);
        for (int dy = 0; dy < ratio_; ++dy)
            for (int dx = 0; dx < ratio_; ++dx)
                EXPECT_EQ(image_.pixel(x * ratio_ + dx, y * ratio_ + dy), first)
                    << "blurred at " << x << "," << y;
        return first;
    }
    QRgb at(QPoint p) const { return at(p.x(), p.y()); }

  private:
    QImage image_;
    int ratio_;
};

// Turns a color into text such as 192,192,192, so that a failure can be read; alpha is left out
// and so not compared.
std::string rgb(QRgb c) {
    return std::to_string(qRed(c)) + "," + std::to_string(qGreen(c)) + "," +
           std::to_string(qBlue(c));
}

// A macro rather than a function, so that a failure names the line of the check itself.
#define EXPECT_RGB(actual, expected) EXPECT_EQ(rgb(actual), rgb(expected))

} // namespace

class LiveLayout : public ProgramFixture, public testing::WithParamInterface<Expected> {
  public:
    // Gives null if no live component has that name, and passes over components without a design.
    // Callers decide whether null is a failure: it is accepted for the media control only.
    forms::Component* component(const char* name) {
        for (forms::Component* c : form().components())
            if (c->design() && c->design()->name == QLatin1String(name))
                return c;
        return nullptr;
    }

    void expectFont(QWidget* widget, Style style) {
        const FontExpectation font = fontOf(style);
        EXPECT_EQ(widget->font().family(), QStringLiteral("ＭＳ Ｐゴシック"));
        // QFont holds what was asked for and QFontInfo what the system found for it. The requested
        // family must be exact, while the font found may also be IPAPGothic, for systems without
        // the first.
        const QFontInfo shown(widget->font());
        EXPECT_TRUE(shown.family() == QStringLiteral("ＭＳ Ｐゴシック") ||
                    shown.family() == QStringLiteral("IPAPGothic"))
            << shown.family().toStdString();
        EXPECT_DOUBLE_EQ(shown.pointSizeF(), font.pointSize);
        EXPECT_EQ(shown.bold(), font.bold);
        EXPECT_EQ(widget->font().weight(), font.bold ? QFont::Bold : QFont::Normal);
        EXPECT_FALSE(shown.italic());
        EXPECT_FALSE(widget->font().underline());
        EXPECT_FALSE(widget->font().strikeOut());
    }

    void expectLabel(const Expected& e, forms::LabelWidget* box) {
        // Null here means that the widget is not of the expected class, since the caller passes
        // the result of a dynamic_cast. The fatal check leaves this helper before the pointer is
        // used.
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->text(), QString::fromUtf8(e.caption));
        EXPECT_EQ(box->alignment(), Qt::AlignHCenter | Qt::AlignTop);
        EXPECT_EQ(box->focusPolicy(), Qt::NoFocus);
        EXPECT_RGB(box->palette().color(QPalette::WindowText).rgb(), e.fore);
        expectFont(box, e.style);

        const Rendering image(box);
        // The last column and row, so r - 1 and b - 1 lie one pixel inside the border.
        const int r = image.width() - 1, b = image.height() - 1;
        switch (e.style) {
        // The outer line is dark gray on the top and left and white on the right and bottom, with
        // the two shared corners white. The inner line is black and face gray in the same
        // arrangement, and the white inside begins at 2.
        case Style::Cell: // the sunken edge, two pixels, on white
            EXPECT_RGB(image.at(0, 0), darkGray);
            EXPECT_RGB(image.at(r, 0), white);
            EXPECT_RGB(image.at(0, b), white);
            EXPECT_RGB(image.at(r, b), white);
            EXPECT_RGB(image.at(1, 1), black);
            EXPECT_RGB(image.at(r - 1, 1), face3D);
            EXPECT_RGB(image.at(r - 1, b - 1), face3D);
            EXPECT_RGB(image.at(1, b / 2), black);
            EXPECT_RGB(image.at(2, b - 2), white);
            EXPECT_RGB(image.at(r - 2, 2), white);
            break;
        case Style::Heading: // no border on the window's own face
            EXPECT_RGB(image.at(0, 0), face3D);
            EXPECT_RGB(image.at(r, b), face3D);
            EXPECT_RGB(image.at(0, b), face3D);
            break;
        case Style::Title: // one flat black line round the pink
            for (const QPoint p : {QPoint(0, 0), QPoint(r, 0), QPoint(0, b), QPoint(r, b),
                                   QPoint(r / 2, 0), QPoint(0, b / 2), QPoint(r, b / 2)})
                EXPECT_RGB(image.at(p), black);
            EXPECT_RGB(image.at(1, 1), pink);
            EXPECT_RGB(image.at(r - 1, b - 1), pink);
            break;
        default:
            FAIL() << "not a label style";
        }
    }

    void expectButton(const Expected& e, QPushButton* button) {
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->text(), QString::fromUtf8(e.caption));
        // In Qt a default button answers Enter from elsewhere in a dialog and can be drawn with a
        // heavier frame, so both properties must be off.
        EXPECT_FALSE(button->isDefault());
        EXPECT_FALSE(button->autoDefault());
        // The hidden Command2 must not take the focus; the visible buttons take it by Tab and by
        // click.
        EXPECT_EQ(button->focusPolicy(), e.visible ? Qt::StrongFocus : Qt::NoFocus);
        expectFont(button, e.style);
    }

    void expectCoin(const Expected& e, forms::ImageWidget* view) {
        ASSERT_NE(view, nullptr);
        const QImage picture = e.face == Face::Heads ? ui::headsPicture() : ui::tailsPicture();
        EXPECT_EQ(view->picture(), picture);
        view->setPictureShown(true); // to draw the hidden one of the pair too
        const Rendering image(view);
        // 1215 / 15 = 81 and 975 / 15 = 65; the points below rely on this size.
        ASSERT_EQ(QSize(image.width(), image.height()), QSize(81, 65));
        // Stretched over the whole box, gray corners included.
        for (const QPoint p : {QPoint(0, 0), QPoint(80, 0), QPoint(0, 64), QPoint(80, 64)})
            EXPECT_RGB(image.at(p), face3D);
        // The ring is sampled near the middle of each side, which a picture drawn unstretched or
        // off its place would miss.
        EXPECT_RGB(image.at(40, 3), black);  // the ring, top
        EXPECT_RGB(image.at(4, 32), black);  // left
        EXPECT_RGB(image.at(76, 32), black); // right
        EXPECT_RGB(image.at(40, 61), black); // bottom
        // Sharp: each pixel of the picture a solid block, no shades between.
        const QImage scaled = picture.scaled(image.devicePixels().size());
        EXPECT_EQ(image.devicePixels(), scaled.convertToFormat(QImage::Format_RGB32));
    }
};

TEST_P(LiveLayout, ControlStandsAsDesigned) {
    const Expected& e = GetParam();
    // The layout's own row is compared first and the live widget after it, so a failure shows
    // whether the table or its realization is off.
    const forms::ControlDesign& row = ui::form1Layout().row(QString::fromLatin1(e.name));
    EXPECT_EQ(row.kind, e.kind);
    EXPECT_EQ(row.geometry.left, e.left);
    EXPECT_EQ(row.geometry.top, e.top);
    EXPECT_EQ(row.geometry.width, e.width);
    EXPECT_EQ(row.geometry.height, e.height);
    EXPECT_EQ(row.tabIndex, e.tabIndex);

    QWidget* window = form().window();
    if (e.kind == Kind::Line) {
        // Along the top bar's bottom row, seen only in the gaps between its controls.
        const Rendering shown(window);
        // The line lies at y = 360 / 15 = 24. Command4 covers x from 0 to 56, the title 120 to 312
        // and Command7 starts at 320, so 60 and 100 fall in the first gap and 315 in the second.
        for (const int x : {60, 100, 315}) {
            EXPECT_RGB(shown.at(x, 24), black);
            EXPECT_RGB(shown.at(x, 23), face3D);
            EXPECT_RGB(shown.at(x, 25), face3D);
        }
        // 6480 / 15 = 432, so column 433, the last of the 434 pixels of the window, is already
        // free of it.
        EXPECT_RGB(shown.at(433, 24), face3D); // it ends at 6480
        return;
    }
    forms::Component* live = component(e.name);
    if (e.kind == Kind::MediaControl) {
        // Invisible: nothing is shown where it stands.
        const QRect place = pixelsOf(e);
        EXPECT_EQ(window->childAt(place.center()), nullptr);
        // No component, a component without a widget and a hidden widget are all accepted; the
        // order of the tests keeps null from being followed.
        EXPECT_TRUE(!live || !live->widget() || live->widget()->isHidden());
        return;
    }
    ASSERT_NE(live, nullptr) << "no live control";
    QWidget* widget = live->widget();
    ASSERT_NE(widget, nullptr);
    EXPECT_EQ(widget->parentWidget(), window);
    EXPECT_EQ(widget->geometry(), pixelsOf(e));
    const auto* image = dynamic_cast<forms::Image*>(live);
    // A coin answers through its component, because its widget has a separate switch for showing
    // the picture. For the others isHidden() tells the widget's own state, whatever its parents'
    // is.
    EXPECT_EQ(image ? image->isVisible() : !widget->isHidden(), e.visible);
    switch (e.kind) {
    case Kind::Label:
        expectLabel(e, dynamic_cast<forms::LabelWidget*>(widget));
        break;
    case Kind::CommandButton:
        expectButton(e, dynamic_cast<QPushButton*>(widget));
        break;
    case Kind::Image:
        expectCoin(e, dynamic_cast<forms::ImageWidget*>(widget));
        break;
    default:
        FAIL() << "unexpected kind";
    }
}

INSTANTIATE_TEST_SUITE_P(Form1, LiveLayout, testing::ValuesIn(controls), testName);

using MainWindow = ProgramFixture;

TEST_F(MainWindow, LayoutHoldsExactlyTheWindowsControls) {
    std::vector<QString> designed, expected;
    for (const forms::ControlDesign& row : ui::form1Layout().rows)
        designed.push_back(row.name);
    for (const Expected& e : controls)
        expected.push_back(QString::fromLatin1(e.name));
    // Sorted because only the names matter, not their order. Comparing whole lists finds a
    // missing, an extra and a doubled name alike.
    std::sort(designed.begin(), designed.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(designed, expected);
}

TEST_F(MainWindow, StandsAtItsFixedPlaceWithItsCaptionFaceAndIcon) {
    QWidget* window = form().window();
    EXPECT_EQ(window->windowTitle(), QStringLiteral(" ポルテミカ"));
    EXPECT_EQ(window->geometry(), QRect(263, 177, 434, 374));
    EXPECT_RGB(window->palette().color(QPalette::Window).rgb(), face3D);
    // Column 5 lies left of every control: the leftmost one at that height, Command2, starts at
    // 120 / 15 = 8.
    EXPECT_RGB(Rendering(window).at(5, 100), face3D);
    EXPECT_EQ(window->windowIcon().pixmap(32, 32).toImage().convertToFormat(QImage::Format_RGB32),
              ui::headsPicture());
}

TEST_F(MainWindow, TheProgramCarriesTheHeadsIcon) {
    prepareApplication(*qApp);
    EXPECT_EQ(
        QApplication::windowIcon().pixmap(32, 32).toImage().convertToFormat(QImage::Format_RGB32),
        ui::headsPicture());
}

TEST_F(MainWindow, AWindowWithoutAnIconOfItsOwnDoesNotTakeTheProgramsIcon) {
    // Comes first so that there is a program icon to fall back on. Qt's windowIcon() gives the
    // application's icon to a window that has none, so a null icon below shows that the form
    // prevents this.
    prepareApplication(*qApp);
    forms::Form other({QStringLiteral("other"), {0, 0, 1500, 1500}});
    other.Show();
    EXPECT_TRUE(other.window()->windowIcon().isNull());
    other.Unload();
}

TEST_F(MainWindow, EnlargingTheFrameMovesNothingAndShowsTheFace) {
    QWidget* window = form().window();
    std::vector<std::pair<QWidget*, QRect>> before;
    for (QWidget* child : window->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        before.emplace_back(child, child->geometry());
    EXPECT_NE(window->minimumSize(), window->maximumSize()); // the frame can resize
    window->resize(700, 600);
    // Lets the events that follow the resize arrive, so that a layout that moved or stretched the
    // controls would have done so before the comparison.
    QCoreApplication::processEvents();
    for (const auto& [child, geometry] : before)
        EXPECT_EQ(child->geometry(), geometry);
    // Both points lie outside the former 434 by 374 pixels, in the area the resize has uncovered;
    // the second is on the line's own row, beyond its end at 432.
    EXPECT_RGB(Rendering(window).at(650, 550), face3D);
    EXPECT_RGB(Rendering(window).at(450, 24), face3D); // the rule stays as long as it was
}

// Known points of the whole window, at 1x and drawn sharp at 2x.
class RenderedWindow : public ProgramFixture, public testing::WithParamInterface<int> {};

TEST_P(RenderedWindow, ShowsKnownPixels) {
    // The ratio is given rather than taken from the screen, so the drawing at 2x is checked on a
    // 1x screen too.
    const Rendering shown(form().window(), GetParam());
    EXPECT_RGB(shown.at(16, 160), darkGray);  // Label3's outer edge, top left
    EXPECT_RGB(shown.at(17, 161), black);     // and its inner edge
    // Label3 ends and Label5 begins in column 96, and the later label is drawn over the earlier
    // one.
    EXPECT_RGB(shown.at(96, 170), darkGray);  // the seam to Label5: Label5's outer edge
    EXPECT_RGB(shown.at(95, 170), face3D);    // over Label3's inner one
    EXPECT_RGB(shown.at(97, 170), black);     // Label5's inner edge
    EXPECT_RGB(shown.at(50, 184), darkGray);  // the seam to Label4
    EXPECT_RGB(shown.at(50, 183), face3D);    // Label3's inner bottom edge
    // Label9 covers x from 176 to 256 and Label8 starts at 256; Label8's top row, 2760 / 15 = 184,
    // is also the bottom row of Label10.
    EXPECT_RGB(shown.at(256, 196), darkGray); // every seam alike: Label8 over Label9
    EXPECT_RGB(shown.at(300, 184), darkGray); // and over Label10
    EXPECT_RGB(shown.at(104, 48), face3D);    // coin 1's corner, top left
    EXPECT_RGB(shown.at(184, 112), face3D);   // and bottom right
    EXPECT_RGB(shown.at(144, 51), black);     // its ring
    EXPECT_RGB(shown.at(122, 22), pink);      // the title
    EXPECT_RGB(shown.at(120, 10), black);     // and its flat border
    EXPECT_RGB(shown.at(60, 24), black);      // the rule between 終了 and the title
    EXPECT_RGB(shown.at(105, 144), face3D);   // under コイン１: the heading's face
    EXPECT_RGB(shown.at(17, 300), black);     // Label17's inner edge
    EXPECT_RGB(shown.at(60, 310), white);     // and its white inside
}

INSTANTIATE_TEST_SUITE_P(Scale, RenderedWindow, testing::Values(1, 2),
                         [](const testing::TestParamInfo<int>& info) {
                             return "Ratio" + std::to_string(info.param);
                         });

// The keyboard focus: it starts on 実験開始 and cycles through the enabled buttons only.
class TabOrder : public ProgramFixture {
  public:
    void SetUp() override {
        ProgramFixture::SetUp();
        // An inactive window has no focus widget in Qt, so the tests would have nothing to send
        // keys to. A fatal failure in SetUp also keeps GoogleTest from running the test body.
        ASSERT_TRUE(waitUntilActive(form().window()));
    }

    // Gives a button's caption, the class name of any other widget, or none, so that a failed
    // comparison tells where the focus went.
    static QString focused() {
        QWidget* widget = QApplication::focusWidget();
        if (auto* button = qobject_cast<QPushButton*>(widget))
            return button->text();
        return widget ? QString::fromLatin1(widget->metaObject()->className()) : u"none"_s;
    }

    static QStringList press(int times, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QStringList reached;
        for (int i = 0; i < times; ++i) {
            // The focus widget is looked up anew for each press because the last one moved it;
            // some widget must hold the focus each time. Qt takes Tab with Shift as a step
            // backwards.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, modifiers);
            reached << focused();
        }
        return reached;
    }

    void enableEveryButton() {
        // Command2 is left out: it is hidden and takes no focus.
        for (forms::CommandButton* b : {&form().Command1, &form().Command3, &form().Command4,
                                        &form().Command5, &form().Command6, &form().Command7})
            b->setEnabled(true);
    }
};

TEST_F(TabOrder, StartsOnStartAndSkipsTheDisabledButtons) {
    EXPECT_EQ(focused(), u"実験開始"_s);
    // Ready: stop and initialize are disabled.
    EXPECT_EQ(press(5),
              (QStringList{u"終了"_s, u"グラフ表示"_s, u"HELP"_s, u"実験開始"_s, u"終了"_s}));
}

TEST_F(TabOrder, CyclesThroughEveryEnabledButtonInTabIndexOrder) {
    enableEveryButton();
    const QStringList forwards{u"実験停止"_s,   u"終了"_s, u"初期化"_s,
                               u"グラフ表示"_s, u"HELP"_s, u"実験開始"_s};
    // Tab indices 24, 25, 26, 31 and 32, then round to 2. Six presses end where they began, so the
    // backward run starts from the same button.
    EXPECT_EQ(press(6), forwards);
    const QStringList backwards{u"HELP"_s, u"グラフ表示"_s, u"初期化"_s,
                                u"終了"_s, u"実験停止"_s,   u"実験開始"_s};
    EXPECT_EQ(press(6, Qt::ShiftModifier), backwards);
}

TEST_F(TabOrder, DuringARunOnlyStopTakesTheFocus) {
    forms::dispatch([this] { static_cast<QPushButton*>(form().Command1.widget())->click(); });
    EXPECT_EQ(focused(), u"実験停止"_s);
    // With a single button left to take the focus, Tab comes back to it, so both presses report
    // the same caption.
    EXPECT_EQ(press(2), (QStringList{u"実験停止"_s, u"実験停止"_s}));
}
