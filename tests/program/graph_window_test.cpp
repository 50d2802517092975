/*
 * Checks the graph window itself: its place, fonts, legend and separator, and when it opens,
 * draws, closes and outlives a reload of the main window. Each test opens it through the main
 * window's button and then inspects the Qt widgets behind the form's controls or a grabbed image
 * of the window. Drawing hangs on activation, so the tests move between the two windows to provoke
 * it and count the drawings. Command5 serves as a marker: a test enables it, and the main window's
 * activation disables it again.
 */
#include "program/support/GraphFixture.h"

#include "forms/widgets/LabelWidget.h"
#include "forms/windows/Activation.h"

#include <QApplication>
#include <QFontInfo>
#include <QPushButton>
#include <QTest>

using namespace Module1;

namespace {

// The alpha byte is masked off here and in shownPixel, so the two can be compared directly.
QRgb rgb(int r, int g, int b) {
    return qRgb(r, g, b) & RGB_MASK;
}

// A hidden top-level widget still appears in Qt's list, so visibility is tested as well; the title
// must match with its leading space.
int graphWindowsShown() {
    const QWidgetList windows = QApplication::topLevelWidgets();
    return static_cast<int>(std::count_if(windows.begin(), windows.end(), [](QWidget* w) {
        return w->isVisible() && w->windowTitle() == QStringLiteral(" グラフ");
    }));
}

} // namespace

class GraphWindow : public GraphFixture {
  protected:
    QImage shownWindow() { return graph().window()->grab().toImage(); }
    // Takes logical coordinates and scales them to the grabbed image: at a ratio of 2, (500, 24)
    // is read at (1000, 48).
    QRgb shownPixel(const QImage& image, int x, int y) {
        return image.pixel(QPoint(x, y) * image.devicePixelRatio()) & RGB_MASK;
    }
};

TEST_F(GraphWindow, OpensBesideTheMainWindowWithItsCaptionAndPlace) {
    pressGraphButton();
    QWidget& window = *graph().window();
    EXPECT_EQ(window.windowTitle(), QStringLiteral(" グラフ"));
    // geometry() leaves out the title bar and frame, so this is the place and size of the client
    // area.
    EXPECT_EQ(window.geometry(), QRect(211, 113, 650, 415));
    EXPECT_FALSE(window.testAttribute(Qt::WA_SetWindowIcon)) << "no icon of its own";
    EXPECT_EQ(window.parentWidget(), nullptr) << "no owner";
    EXPECT_FALSE(window.isModal());
    EXPECT_TRUE(form().window()->isEnabled());
    EXPECT_TRUE(form().isLoaded());
}

TEST_F(GraphWindow, TheCanvasAndTheCloseButtonStandInTheirPlacesAndFocusOrder) {
    pressGraphButton();
    auto& button = *static_cast<QPushButton*>(graph().Command1.widget());
    QWidget& canvas = *graph().Picture1.widget();
    EXPECT_EQ(button.geometry(), QRect(584, 0, 65, 25));
    EXPECT_EQ(button.text(), QStringLiteral("閉じる"));
    EXPECT_EQ(canvas.geometry(), QRect(8, 40, 633, 321));
    // The border takes two pixels on each side: 633 - 4 = 629 and 321 - 4 = 317.
    EXPECT_EQ(canvas.contentsRect(), QRect(2, 2, 629, 317)) << "the two-pixel sunken border";
    EXPECT_EQ(graph().window()->focusWidget(), &canvas);
    QTest::keyClick(&canvas, Qt::Key_Tab);
    EXPECT_EQ(graph().window()->focusWidget(), &button) << "the close button is second";
}

// QFont holds the font asked for, while QFontInfo tells which one was found; only the latter shows
// that the narrow face is installed.
TEST_F(GraphWindow, TheCanvasAndTheCloseButtonWriteInTheWindowsOneFont) {
    pressGraphButton();
    const QFont window = graph().window()->font();
    EXPECT_EQ(graph().Command1.widget()->font(), window);
    EXPECT_EQ(graph().Picture1.widget()->font(), window);
    // At 9 points in a narrow face, so that the canvas's labels keep clear of the axis.
    EXPECT_TRUE(QFontInfo(window).family().startsWith(QStringLiteral("Nimbus Sans Narrow")))
        << "installed";
    EXPECT_EQ(window.pointSizeF(), 9);
}

TEST_F(GraphWindow, TheSeparatorRunsAcrossTheTopBeneathTheCloseButton) {
    pressGraphButton();
    const QImage shown = shownWindow();
    const QRgb windowText = graph().window()->palette().color(QPalette::WindowText).rgb();
    EXPECT_EQ(shownPixel(shown, 0, 24), windowText & RGB_MASK);
    // The close button begins at x = 584, so x = 500 shows the line without the button over it;
    // the check two rows lower bounds its thickness.
    EXPECT_EQ(shownPixel(shown, 500, 24), windowText & RGB_MASK);
    EXPECT_NE(shownPixel(shown, 500, 26), windowText & RGB_MASK);
}

// One outcome's entry in the legend: its label and, to the right, its swatch.
struct LegendCase {
    const char* name;
    // A pointer to member lets one test body reach a different label of the same form in each
    // case.
    forms::Label Form2::*label;
    const char* text;
    int labelLeft;
    QRgb textColour;
    int swatchLeft;
    // Kept apart from the text colour because the second outcome's differ: green 128 in the text,
    // 192 in the swatch.
    QRgb swatchColour;
};

class Legend : public GraphWindow, public testing::WithParamInterface<LegendCase> {};

TEST_P(Legend, ShowsTheOutcomeInItsColours) {
    const LegendCase& c = GetParam();
    pressGraphButton();
    auto& label = *static_cast<forms::LabelWidget*>((graph().*c.label).widget());
    EXPECT_EQ(label.geometry(), QRect(c.labelLeft, 376, 57, 17));
    EXPECT_EQ(label.text(), QString::fromUtf8(c.text));
    EXPECT_EQ(label.palette().color(QPalette::WindowText).rgb() & RGB_MASK, c.textColour);
    EXPECT_EQ(label.palette().color(QPalette::Window), label.palette().color(QPalette::Base))
        << "the window-background colour";
    // family() returns the name that was requested, so this holds whether or not the font is
    // installed.
    EXPECT_EQ(label.font().family(), QStringLiteral("ＭＳ Ｐゴシック"));
    EXPECT_EQ(label.font().pointSizeF(), 12);
    EXPECT_EQ(label.font().weight(), QFont::Bold);
    EXPECT_EQ(label.border(), forms::Border::FlatSingle);
    EXPECT_EQ(label.alignment(), Qt::AlignCenter);

    const QImage shown = shownWindow();
    for (const int y : {383, 384}) // two pixels wide about y = 5760 twips
        EXPECT_EQ(shownPixel(shown, c.swatchLeft + 20, y), c.swatchColour) << y;
    EXPECT_NE(shownPixel(shown, c.swatchLeft + 20, 386), c.swatchColour);
    // 600 twips at 15 to the pixel are 40 pixels, so offset 20 is mid-swatch and offset 41 lies
    // past its end.
    EXPECT_NE(shownPixel(shown, c.swatchLeft + 41, 384), c.swatchColour) << "600 twips long";
}

INSTANTIATE_TEST_SUITE_P(Table, Legend,
                         testing::Values(LegendCase{"HeadsHeads", &Form2::Label1, "表・表", 56,
                                                    rgb(0, 0, 255), 120, rgb(0, 0, 255)},
                                         LegendCase{"HeadsTailsSwatchIsLighter", &Form2::Label2,
                                                    "表・裏", 200, rgb(0, 128, 0), 264,
                                                    rgb(0, 192, 0)},
                                         LegendCase{"TailsHeads", &Form2::Label3, "裏・表", 344,
                                                    rgb(0, 128, 128), 408, rgb(0, 128, 128)},
                                         LegendCase{"TailsTails", &Form2::Label4, "裏・裏", 488,
                                                    rgb(255, 0, 0), 552, rgb(255, 0, 0)}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(GraphWindow, ResizingMovesNothing) {
    pressGraphButton();
    QWidget& window = *graph().window();
    EXPECT_NE(window.minimumSize(), window.maximumSize()) << "a resizable frame";
    // Only direct children are recorded, in the order Qt lists them; the later lists are compared
    // in the same order.
    std::vector<QRect> before;
    for (QWidget* child : window.findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        before.push_back(child->geometry());
    // One size larger and one smaller than the opening 650 x 415, so that neither growing nor
    // shrinking may shift a control.
    for (const QSize size : {QSize(900, 600), QSize(300, 200)}) {
        window.resize(size);
        QCoreApplication::processEvents();
        std::vector<QRect> after;
        for (QWidget* child : window.findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            after.push_back(child->geometry());
        EXPECT_EQ(after, before) << size.width() << "x" << size.height();
    }
}

TEST_F(GraphWindow, OnlyOneGraphWindowHoweverOftenTheButtonIsPressed) {
    for (int press = 1; press <= 3; ++press) {
        pressGraphButton();
        EXPECT_EQ(graphWindowsShown(), 1);
        EXPECT_EQ(drawings(), press) << "each press draws again over the picture";
        // The graph window has to lose its active state, or the next press would bring no new
        // activation and no drawing.
        backToMainWindow();
    }
}

TEST_F(GraphWindow, ItDrawsWhenItBecomesTheProgramsActiveWindowOnly) {
    pressGraphButton();
    auto& tracker = forms::ActivationTracker::instance();
    EXPECT_EQ(tracker.active(), &graph());
    EXPECT_EQ(drawings(), 1);

    // A null window reports that none of the program's windows is active. Returning to the window
    // that was active before is no change within the program, so the count stays at 1.
    tracker.platformActivated(nullptr); // the learner goes to another program
    tracker.platformActivated(graph().window()->windowHandle()); // and comes back
    EXPECT_EQ(drawings(), 1);

    // Enabled by hand so that finding it disabled afterwards proves that the main window's
    // activation ran.
    form().Command5.setEnabled(true);
    backToMainWindow();
    EXPECT_FALSE(form().Command5.isEnabled()) << "the main window's activation ran";
    EXPECT_EQ(drawings(), 1);

    bringGraphForward();
    EXPECT_EQ(drawings(), 2);
}

struct CloseCase {
    const char* name;
    // A plain function pointer is enough, since the lambdas in the table capture nothing.
    void (*close)(Form2&);
};

class Closing : public GraphWindow, public testing::WithParamInterface<CloseCase> {};

TEST_P(Closing, UnloadsItAndTheMainWindowIsActivatedAgain) {
    trials({1, 2, 3, 4, 4});
    pressGraphButton();
    // Plain values taken before the closing; after these five trials outcome 4 has tally 2 and its
    // second entry is its share of 2 in 5.
    const int tally = kaisuu4.value(), entry = wariai4(2).value();
    form().Command5.setEnabled(true);
    forms::dispatch([&] { GetParam().close(graph()); });
    QCoreApplication::processEvents();
    EXPECT_FALSE(graph().isLoaded());
    EXPECT_EQ(graphWindowsShown(), 0);
    EXPECT_FALSE(forms::hasEnded());
    EXPECT_EQ(forms::ActivationTracker::instance().active(), &form());
    EXPECT_FALSE(form().Command5.isEnabled()) << "the main window's activation ran";
    EXPECT_EQ(kaisuu4, tally);
    EXPECT_EQ(wariai4(2), entry);
}

INSTANTIATE_TEST_SUITE_P(
    Table, Closing,
    testing::Values(CloseCase{"CloseButton",
                              [](Form2& g) {
                                  static_cast<QPushButton*>(g.Command1.widget())->click();
                              }},
                    CloseCase{"TitleBar", [](Form2& g) { g.window()->close(); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(GraphWindow, StaysOpenAndKeepsItsPictureWhileTheMainWindowIsLoadedAgain) {
    trials({1, 1, 3});
    pressGraphButton();
    // Copied so that the comparison after the reload is with the picture as it was, not with the
    // canvas itself.
    const QImage picture = graph().Picture1.picture().copy();
    forms::dispatch([this] {
        form().Unload();
        form().Show();
    });
    QCoreApplication::processEvents();
    ASSERT_TRUE(graph().isLoaded());
    EXPECT_TRUE(graph().Picture1.picture() == picture);
    // Reloading the main window alone draws nothing; the following steps each add one drawing by
    // activating the graph window.
    EXPECT_EQ(drawings(), 1);
    bringGraphForward();
    EXPECT_EQ(drawings(), 2);
    backToMainWindow();
    pressGraphButton();
    EXPECT_EQ(drawings(), 3) << "the new main window's button reaches the same graph window";
    EXPECT_EQ(graphWindowsShown(), 1);
}
