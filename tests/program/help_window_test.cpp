/*
 * Checks the help window: its text, how it is printed and read out by a screen reader, and how it
 * changes places with the main window. Opening help unloads the main window and closing help loads
 * a fresh one, while the trial record and an open graph window last through both. The expected
 * text stands here as a table of its own, which is compared with the program's table, with the
 * canvas's log and with the accessible text. The log is read from its last Clear on, because each
 * activation from another window of the program clears the canvas and prints anew.
 */
#include "program/support/Snapshots.h"
#include "program/support/StoppedRunFixture.h"
#include "support/Chimes.h"
#include "support/TemporaryCurrentFolder.h"

#include "forms/windows/Activation.h"
#include "help/Form4.h"
#include "help/HelpText.h"

#include <QAccessible>
#include <QApplication>
#include <QFontMetrics>
#include <QKeySequence>
#include <QTest>

using forms::DrawingOperation;
using Kind = forms::DrawingOperation::Kind;

namespace {

// The help text as it should read: each line's leading ideographic spaces, then the rest.
struct ExpectedLine {
    // Counted rather than typed, since a run of U+3000 characters is hard to count by eye in a
    // literal.
    int leadingSpaces;
    const char16_t* rest;
    QString text() const { return QString(leadingSpaces, u'\u3000') + QString::fromUtf16(rest); }
};

const ExpectedLine expectedLines[19] = {
    {0, u""},
    {1, u"【問\u3000\u3000題】"},
    {8, u"２個のコインを同時に投げて、その表裏の出方を考えてみましょう。"},
    {8, u"この２個のコインをそれぞれコイン１・コイン２とすると、その出方は順に、"},
    {7, u"表・表、表・裏、裏・表、裏・裏の４通りあります。 "},
    {8, u"つまり、この４つの場合の起こる確率は、数学的には、それぞれ １／４ に"},
    {7, u"なります。"},
    {8, u"しかし、実際には、２個のコインを同時に４回投げたら、２個とも表になるこ"},
    {7, u"とが１回だけ起こるとは限りませんね。"},
    {8, u"また、他の３つの場合も同様ですね。"},
    {8, u"では、数学的に求めた理論上の確率の １／４ との関係はどうなっている"},
    {7, u"のでしょうか。"},
    {0, u""},
    {1, u"【操作方法】"},
    {8, u"［実験開始］ボタンをクリックすると、実験が開始されます。"},
    {8, u"［実験停止］ボタンをクリックすると、実験が停止されます。"},
    {8, u"［グラフ表示］ボタンをクリックすると、実験回数と表・表、表・裏、裏・表、"},
    {7, u"裏・裏、それぞれの出た割合との関係がグラフ表示されます。"},
    {8, u"［初期化］ボタンをクリックすると、実験を最初からやり直せます。"},
};

// Where two texts first differ, by character and code point, for a readable failure.
std::string difference(const QString& actual, const QString& expected) {
    // Stops at the first unequal UTF-16 unit or at the end of the shorter text. For "ab" against
    // "abc" it stops at 2 and reports "U+end instead of U+63".
    qsizetype i = 0;
    while (i < actual.size() && i < expected.size() && actual[i] == expected[i])
        ++i;
    // Both texts ran out together, so they are equal and there is nothing to report.
    if (i == actual.size() && i == expected.size())
        return {};
    const auto codeAt = [](const QString& s, qsizetype at) {
        return at < s.size() ? QString::number(s[at].unicode(), 16).toStdString() : "end";
    };
    return "first difference at character " + std::to_string(i) + ": U+" + codeAt(actual, i) +
           " instead of U+" + codeAt(expected, i);
}

// The drawing calls since the canvas was last cleared.
std::vector<DrawingOperation> sinceLastClear(const forms::PictureBox& canvas) {
    const auto& all = canvas.operations();
    auto clear = std::find_if(all.rbegin(), all.rend(),
                              [](const DrawingOperation& op) { return op.kind == Kind::Clear; });
    // A canvas that was never cleared yields an empty list, which then fails the count of 19
    // instead of passing with unrelated operations.
    if (clear == all.rend())
        return {};
    // The base of the reverse iterator lies just behind the Clear, so the Clear itself is left
    // out.
    return {clear.base(), all.end()};
}

} // namespace

class HelpWindow : public StoppedRunFixture {
  public:
    void openHelp() { click(form().Command7); }
    void closeHelp() { click(helpWindow().Command1); }
    // The learner clicks into the help window, the platform reports it active.
    void backToHelp() {
        // The activation is also reported to the tracker by hand, after pending events are
        // handled, so the outcome does not depend on when the platform itself reports it.
        helpWindow().window()->activateWindow();
        QCoreApplication::processEvents();
        forms::ActivationTracker::instance().platformActivated(
            helpWindow().window()->windowHandle());
    }

    // The help text as the canvas printed it since it was last cleared.
    void expectTheHelpTextOnce() {
        const std::vector<DrawingOperation> printed = sinceLastClear(helpWindow().Picture1);
        // Guards the indexing of expectedLines below. A failed ASSERT leaves this helper only; the
        // calling test goes on.
        ASSERT_EQ(printed.size(), 19u);
        const int lineHeight = QFontMetrics(helpWindow().Picture1.widget()->font()).lineSpacing();
        for (std::size_t i = 0; i < printed.size(); ++i) {
            const DrawingOperation& op = printed[i];
            EXPECT_EQ(op.kind, Kind::Print) << "line " << i + 1;
            EXPECT_EQ(op.text, expectedLines[i].text())
                << "line " << i + 1 << ": " << difference(op.text, expectedLines[i].text());
            // Positions are in twips, the font's line height in pixels: with a line height of 16
            // and 15 twips to the pixel, the third line starts at y = 2 * 16 * 15 = 480.
            EXPECT_EQ(op.from, QPointF(0, i * lineHeight * forms::twipsPerPixel))
                << "line " << i + 1 << " starts at the left edge, one text line lower";
        }
    }
};

TEST_F(HelpWindow, TheTextIsTheNineteenQuotedLines) {
    const auto& table = help::helpText();
    for (std::size_t i = 0; i < table.size(); ++i)
        EXPECT_EQ(table[i], expectedLines[i].text())
            << "line " << i + 1 << ": " << difference(table[i], expectedLines[i].text());
}

TEST_F(HelpWindow, OpeningPrintsTheTextOnAClearedCanvas) {
    openHelp();
    ASSERT_TRUE(helpWindow().isLoaded());
    const auto& log = helpWindow().Picture1.operations();
    // front() needs at least one entry, so an empty log has to end the test here.
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.front().kind, Kind::Clear);
    expectTheHelpTextOnce();
}

TEST_F(HelpWindow, ALineWiderThanTheCanvasIsCutOffAtItsRightEdge) {
    openHelp();
    const QImage& picture = helpWindow().Picture1.picture();
    // The picture is in device pixels and the font metrics in logical ones, so both the rows and
    // the four rightmost columns are scaled by this ratio.
    const int ratio = qRound(picture.devicePixelRatio());
    const int lineHeight = QFontMetrics(helpWindow().Picture1.widget()->font()).lineSpacing();
    // Line 4 runs past the right edge; line 5 below it is shorter.
    const auto inkInRightmostColumns = [&](int line) {
        for (int y = line * lineHeight * ratio; y < (line + 1) * lineHeight * ratio; ++y)
            for (int x = picture.width() - 4 * ratio; x < picture.width(); ++x)
                if (picture.pixelColor(x, y) != QColor(Qt::white))
                    return true;
        return false;
    };
    // The argument counts from 0, so 3 is the fourth line and 4 the fifth. Had the fourth wrapped,
    // the rows of the fifth would hold its remainder or be pushed down.
    EXPECT_TRUE(inkInRightmostColumns(3));
    EXPECT_FALSE(inkInRightmostColumns(4)) << "nothing wraps onto the next line";
}

TEST_F(HelpWindow, ComingBackFromTheGraphWindowPrintsTheTextAnewOnce) {
    // The graph has to be opened first: its button sits on the main window, which opening the help
    // unloads.
    pressGraphButton();
    backToMainWindow();
    openHelp();
    bringGraphForward();
    backToHelp();
    const auto& log = helpWindow().Picture1.operations();
    // One Clear from opening the help and one from coming back to it; without the second, the text
    // would stand in the log twice after a single Clear.
    EXPECT_EQ(std::count_if(log.begin(), log.end(),
                            [](const DrawingOperation& op) { return op.kind == Kind::Clear; }),
              2);
    expectTheHelpTextOnce();
}

// A screen reader reads the canvas's text whole and steps through it line by line.
TEST_F(HelpWindow, AScreenReaderReadsTheNineteenLinesOnceAfterEachPrinting) {
    // The same detour as in the test before, so that the text is printed twice and a reader that
    // gathered both printings would find more than 19 lines.
    pressGraphButton();
    backToMainWindow();
    openHelp();
    bringGraphForward();
    backToHelp();
    QAccessibleInterface* node =
        QAccessible::queryAccessibleInterface(helpWindow().Picture1.widget());
    QAccessibleTextInterface* text = node->textInterface();
    ASSERT_NE(text, nullptr);
    EXPECT_TRUE(node->state().readOnly);
    // A line break after the last line would split off a twentieth, empty string, so the count
    // also shows that the text ends without one.
    const QStringList lines = text->text(0, text->characterCount()).split(u'\n');
    ASSERT_EQ(lines.size(), 19);
    int offset = 0;
    for (int i = 0; i < 19; ++i) {
        EXPECT_EQ(lines[i], expectedLines[i].text()) << "line " << i + 1;
        int start = 0;
        int end = 0;
        // The line is returned together with its break, which is why 18 of the expected lines
        // carry one and the last does not.
        const QString line = text->textAtOffset(offset, QAccessible::LineBoundary, &start, &end);
        EXPECT_EQ(line, expectedLines[i].text() + (i < 18 ? QStringLiteral("\n") : QString()))
            << "line " << i + 1;
        // Moves past the line and its break. The empty first line has length 0, so the second
        // starts at offset 1.
        offset += static_cast<int>(lines[i].size()) + 1;
    }
}

// The arrow keys move where a screen reader reads the named text from, a line at a time, and
// Ctrl+Home and Ctrl+End to the first and the last line, never past either; the canvas shows
// what it showed.
TEST_F(HelpWindow, TheArrowKeysAndCtrlHomeAndEndTakeAScreenReaderFromLineToLine) {
    openHelp();
    auto* canvas = static_cast<forms::PictureBoxWidget*>(helpWindow().Picture1.widget());
    QAccessibleInterface* node = QAccessible::queryAccessibleInterface(canvas);
    EXPECT_EQ(node->role(), QAccessible::EditableText);
    EXPECT_TRUE(node->state().readOnly);
    EXPECT_EQ(node->text(QAccessible::Name), QStringLiteral("設問と操作方法"));
    QAccessibleTextInterface* text = node->textInterface();
    ASSERT_NE(text, nullptr);
    const QImage shown = canvas->picture();
    struct Step {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        int lineRead;
    };
    // Index of the nineteenth line, counted from 0 as in expectedLines.
    constexpr int last = 18;
    // Each step starts where the one before left the caret, so the order matters. Up on the first
    // line and Down on the last are included to show that the caret stays there.
    const Step steps[] = {{Qt::Key_Up, {}, 0},
                          {Qt::Key_Down, {}, 1},
                          {Qt::Key_Down, {}, 2},
                          {Qt::Key_Up, {}, 1},
                          {Qt::Key_End, Qt::ControlModifier, last},
                          {Qt::Key_Down, {}, last},
                          {Qt::Key_Up, {}, last - 1},
                          {Qt::Key_End, Qt::ControlModifier, last},
                          {Qt::Key_Home, Qt::ControlModifier, 0},
                          {Qt::Key_Up, {}, 0},
                          {Qt::Key_Down, {}, 1}};
    for (const Step& step : steps) {
        QTest::keyClick(canvas, step.key, step.modifiers);
        // Every line but the last ends with its line break.
        const QString line = expectedLines[step.lineRead].text() +
                             (step.lineRead < last ? QStringLiteral("\n") : QString());
        int start = 0;
        int end = 0;
        EXPECT_EQ(
            text->textAtOffset(text->cursorPosition(), QAccessible::LineBoundary, &start, &end),
            line)
            << QKeySequence(step.key | step.modifiers).toString().toStdString();
        EXPECT_EQ(start, text->cursorPosition()) << "the line starts at the caret";
        // The end offset is exclusive and the line break belongs to the line, so start plus the
        // full length must meet it.
        EXPECT_EQ(end, start + line.size());
    }
    // The last step left the caret on index 1, so 17 presses reach the last line and the other
    // three push against the end.
    for (int i = 0; i < 20; ++i)
        QTest::keyClick(canvas, Qt::Key_Down);
    int start = 0;
    int end = 0;
    EXPECT_EQ(text->textAtOffset(text->cursorPosition(), QAccessible::LineBoundary, &start, &end),
              expectedLines[last].text());
    // Moving the caret must leave no trace on the canvas, such as a cursor or a scrolled text.
    EXPECT_EQ(canvas->picture(), shown);
}

TEST_F(HelpWindow, OpeningAgainShowsTheSameText) {
    openHelp();
    closeHelp();
    openHelp();
    // One Clear and 19 Prints. A log carried over from the first opening would hold 40 entries.
    EXPECT_EQ(helpWindow().Picture1.operations().size(), 20u) << "a fresh canvas at every opening";
    expectTheHelpTextOnce();
}

TEST_F(HelpWindow, ChimesThenOpensInPlaceOfTheMainWindowWithTheCloseButtonFocused) {
    openHelp();
    QCoreApplication::processEvents();
    // The main window is gone by now, yet the program must run on with the help window in its
    // place.
    EXPECT_FALSE(forms::hasEnded());
    // A chime after the unloading would have loaded the main window again.
    EXPECT_FALSE(form().isLoaded());
    EXPECT_EQ(assignmentsOf(form().MMControl1), chimeSequence(QStringLiteral("pinpon.wav")));
    ASSERT_TRUE(helpWindow().isLoaded());
    QWidget* window = helpWindow().window();
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(forms::ActivationTracker::instance().active(), &helpWindow());
    EXPECT_EQ(window->windowTitle(), QStringLiteral(" ポルテミカ＿ヘルプ（設問と操作方法）"));
    EXPECT_EQ(window->geometry(), QRect(232, 149, 570, 418));
    EXPECT_FALSE(window->testAttribute(Qt::WA_SetWindowIcon)) << "no icon of its own";
    EXPECT_EQ(QApplication::focusWidget(), helpWindow().Command1.widget());
    // The first text line is empty, so this corner shows the canvas's ground and no ink.
    EXPECT_EQ(helpWindow().Picture1.picture().pixelColor(1, 1), QColor(Qt::white));
}

TEST_F(HelpWindow, ASoundingChimeHoldsNothingUp) {
    // Declared first so that it outlives the whole test; the chime copied into it gives the
    // program a real file to play from the current folder.
    const TemporaryCurrentFolder folder;
    ASSERT_TRUE(copyBuiltChime(QStringLiteral("pinpon.wav"), QStringLiteral("pinpon.wav")));
    openHelp();
    EXPECT_TRUE(helpWindow().isLoaded());
    EXPECT_FALSE(form().isLoaded());
    closeHelp();
    EXPECT_TRUE(form().isLoaded());
    EXPECT_FALSE(forms::hasEnded());
    EXPECT_FALSE(reportedError);
}

namespace {

// The main window as its load and activation leave it: start, quit, graph and help enabled,
// the coins at rest, the displays empty.
MainWindowState readyWindow() {
    // The four flags are the coins' faces, two to a coin; two heads would read {true, false, true,
    // false}. The nine default strings stand for the displays without text.
    return {ready, {true, false, false, true}, std::vector<QString>(9)};
}

enum class Way { CloseButton, TitleBar };

class Exchange : public HelpWindow, public testing::WithParamInterface<Way> {
  public:
    // Both ways must lead to the same result: one clicks the form's button, the other closes the
    // window as its title bar would.
    void goBack() {
        if (GetParam() == Way::CloseButton)
            closeHelp();
        else
            helpWindow().window()->close();
    }
};

} // namespace

TEST_P(Exchange, GivesBackAFreshMainWindowAndKeepsTheRecordAndTheGraphWindow) {
    stopAfterTwoTrialsWithTheGraphOpen();
    // A value that the main window's load resets, so finding 0 at the end shows that the form was
    // loaded afresh and not merely shown again.
    form().koma = 1;
    const RecordState record = recordState();
    const QRect graphPlace = graph().window()->geometry();
    const QImage graphPicture = graph().Picture1.picture();

    openHelp();
    ASSERT_TRUE(helpWindow().isLoaded());
    ASSERT_TRUE(graph().isLoaded());
    EXPECT_TRUE(graph().window()->isVisible());
    // Counted after the help has opened, so the next check measures the one activation that
    // follows and nothing from the exchange itself.
    const int graphDrawings = drawings();
    bringGraphForward();
    EXPECT_EQ(drawings(), graphDrawings + 1) << "the graph window is still usable";
    backToHelp();

    goBack();
    QCoreApplication::processEvents();

    EXPECT_FALSE(forms::hasEnded());
    EXPECT_FALSE(helpWindow().isLoaded());
    ASSERT_TRUE(form().isLoaded());
    EXPECT_TRUE(form().window()->isVisible());
    EXPECT_EQ(forms::ActivationTracker::instance().active(), &form());
    EXPECT_EQ(stateOf(form()), readyWindow());
    EXPECT_EQ(form().koma, 0) << "Form_Load ran";
    // The record lives outside the main window, so unloading and loading that window must leave
    // tallies and histories as they were.
    EXPECT_EQ(recordState(), record);
    ASSERT_TRUE(graph().isLoaded());
    EXPECT_TRUE(graph().window()->isVisible());
    EXPECT_EQ(graph().window()->geometry(), graphPlace);
    EXPECT_EQ(graph().Picture1.picture(), graphPicture) << "the same record draws the same graph";
}

TEST_P(Exchange, AfterTheLimitTheNextStartStopsAtOnce) {
    // One trial from here brings the tally to 1001, and the run stops by itself after that trial.
    setTallies(1000, 0, 0, 0);
    click(form().Command1);
    trial(0.0f, 0.0f);
    ASSERT_FALSE(form().Command1.isEnabled()) << "stopped at the limit";

    openHelp();
    goBack();
    ASSERT_EQ(stateOf(form()), readyWindow());

    click(form().Command1);
    trial(0.0f, 0.0f);
    // The expected state starts from the ready window because the displays stay empty: the final
    // trial turns the coins and is counted, but its numbers are not shown.
    MainWindowState stoppedAtOnce = readyWindow();
    stoppedAtOnce.phase = stoppedAtLimit;
    stoppedAtOnce.coins = {true, false, true, false}; // the final trial's faces
    EXPECT_EQ(stateOf(form()), stoppedAtOnce);
    // 1000 at the start, plus one trial before the help and one after it. The second run is
    // stopped after its trial has been counted, not before.
    EXPECT_EQ(Module1::kaisuu1, 1002);
}

INSTANTIATE_TEST_SUITE_P(Ways, Exchange, testing::Values(Way::CloseButton, Way::TitleBar),
                         [](const auto& info) {
                             return std::string(info.param == Way::CloseButton ? "CloseButton"
                                                                               : "TitleBar");
                         });
