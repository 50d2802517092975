// What the program tells a screen reader while it runs, through Qt's bridge to the real AT-SPI
// accessibility bus (run under tests/system/screen-reader/with-accessibility-bus): the notices come
// a few times a second at most, with what the screen then shows.
#include "experiment/Module1.h"
#include "forms/screenreader/Announcer.h"
#include "help/Form4.h"
#include "help/HelpText.h"
#include "program/support/ProgramFixture.h"
#include "system/screen-reader/ScreenReader.h"

#include <QAccessible>
#include <QStringList>
#include <QTest>

namespace {

constexpr float heads = 0.0f;
constexpr float tails = 0.5f;

} // namespace

class Notices : public ProgramFixture {
  protected:
    void SetUp() override {
        ASSERT_TRUE(reader.isListening()) << "no accessibility bus: run under "
                                             "tests/system/screen-reader/with-accessibility-bus";
        ProgramFixture::SetUp();
    }

    ScreenReader reader;
};

TEST_F(Notices, ACellChangedManyTimesAtOnceIsAnnouncedOnceWithItsLatestText) {
    QWidget* cell = form().dosuu1.widget();
    reader.letNoticesGoOut();
    reader.forget();
    for (int i = 1; i <= 100; ++i)
        form().dosuu1.setCaption(QString::number(i));
    ASSERT_TRUE(reader.waitFor(cell, QAccessible::NameChanged));
    reader.letNoticesGoOut();
    EXPECT_EQ(reader.noticesAbout(cell, QAccessible::NameChanged).size(), 1u);
    EXPECT_EQ(QAccessible::queryAccessibleInterface(cell)->text(QAccessible::Name),
              QStringLiteral("表・表 100"));
}

TEST_F(Notices, AFlickeringCoinIsAnnouncedOnceAsItNowStands) {
    QWidget* heads1 = form().coin1[0].widget();
    reader.letNoticesGoOut();
    reader.forget();
    for (int i = 0; i < 11; ++i)
        form().coin1[0].setVisible(i % 2 == 0);
    reader.letNoticesGoOut();
    const auto shows = reader.noticesAbout(heads1, QAccessible::ObjectShow);
    EXPECT_EQ(shows.size() + reader.noticesAbout(heads1, QAccessible::ObjectHide).size(), 1u);
    EXPECT_EQ(shows.size(), 1u) << "the last change showed it";
}

TEST_F(Notices, TheHelpTextIsAnnouncedOnceAndNotAgainWhenPrintedAnew) {
    click(form().Command7);
    QObject* canvas = helpWindow().Picture1.widget();
    ASSERT_TRUE(reader.waitFor(canvas, QAccessible::TextUpdated));
    reader.letNoticesGoOut();
    const auto announced = reader.noticesAbout(canvas, QAccessible::TextUpdated);
    ASSERT_EQ(announced.size(), 1u);
    EXPECT_EQ(announced[0].removedText, QString());
    const QStringList lines(help::helpText().begin(), help::helpText().end());
    EXPECT_EQ(announced[0].insertedText, lines.join(u'\n'));

    forms::dispatch([] { helpWindow().Form_Activate(); }); // clears and prints the text again
    reader.letNoticesGoOut();
    EXPECT_EQ(reader.noticesAbout(canvas, QAccessible::TextUpdated).size(), 1u);
}

// Each line the arrow keys, Ctrl+Home and Ctrl+End move to is told, where the reader reads from
// next; a key that moves nowhere tells nothing.
TEST_F(Notices, TheArrowKeysAndCtrlHomeAndEndTellWhichLineOfHelpIsReadNext) {
    click(form().Command7);
    QObject* canvas = helpWindow().Picture1.widget();
    reader.letNoticesGoOut();
    struct Step {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        int line; // none moved to where negative
    };
    const Step steps[] = {{Qt::Key_Up, {}, -1},
                          {Qt::Key_Down, {}, 1},
                          {Qt::Key_Down, {}, 2},
                          {Qt::Key_Up, {}, 1},
                          {Qt::Key_End, Qt::ControlModifier, 18},
                          {Qt::Key_End, Qt::ControlModifier, -1},
                          {Qt::Key_Home, Qt::ControlModifier, 0},
                          {Qt::Key_Home, Qt::ControlModifier, -1}};
    const QStringList lines(help::helpText().begin(), help::helpText().end());
    for (const Step& step : steps) {
        reader.forget();
        QTest::keyClick(static_cast<QWidget*>(canvas), step.key, step.modifiers);
        const auto moved = reader.noticesAbout(canvas, QAccessible::TextCaretMoved);
        ASSERT_EQ(moved.size(), step.line < 0 ? 0u : 1u);
        if (step.line >= 0) {
            QAccessibleTextInterface* text =
                QAccessible::queryAccessibleInterface(canvas)->textInterface();
            EXPECT_EQ(text->text(0, text->cursorPosition()),
                      step.line == 0 ? QString() : lines.mid(0, step.line).join(u'\n') + u'\n');
        }
    }
}

namespace {

// What the main window announces of its own accord, as a screen reader hears it.
class Announcements : public Notices {
  protected:
    void SetUp() override {
        Notices::SetUp();
        reader.forget();
    }

    std::vector<QString> announced() {
        auto* announcer = form().window()->findChild<forms::Announcer*>();
        std::vector<QString> texts;
        for (const ScreenReader::Notice& notice :
             reader.noticesAbout(announcer, QAccessible::ObjectShow))
            texts.push_back(notice.name);
        return texts;
    }
};

} // namespace

TEST_F(Announcements, TheAnnouncerIsANotificationAmongTheWindowsChildren) {
    QAccessibleInterface* window = QAccessible::queryAccessibleInterface(form().window());
    auto* announcer = form().window()->findChild<forms::Announcer*>();
    ASSERT_NE(announcer, nullptr);
    QAccessibleInterface* node = QAccessible::queryAccessibleInterface(announcer);
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->role(), QAccessible::Notification);
    EXPECT_EQ(node->parent(), window);
    const int index = window->indexOfChild(node);
    ASSERT_GE(index, 0);
    EXPECT_EQ(window->child(index), node);
}

// The stop says the results as the table then shows them: the total, then each outcome with its
// count and share, in the table's order.
TEST_F(Announcements, ARunIsAnnouncedWhenItStartsAndStopsWithItsResultsAndNotForEachTrial) {
    click(form().Command1);
    const std::pair<float, float> draws[] = {{heads, heads}, {heads, tails}, {heads, tails},
                                             {tails, heads}, {tails, tails}, {tails, tails},
                                             {tails, tails}, {heads, heads}};
    for (const auto& [coin1, coin2] : draws)
        trial(coin1, coin2);
    EXPECT_EQ(announced(), std::vector<QString>{QStringLiteral("実験を開始しました")});
    click(form().Command3);
    EXPECT_EQ(
        announced(),
        (std::vector<QString>{
            QStringLiteral("実験を開始しました"),
            QStringLiteral("実験を停止しました。実験回数 8。表・表は2回で確率0.250、表・裏は2"
                           "回で確率0.250、裏・表は1回で確率0.125、裏・裏は3回で確率0.375")}));
}

TEST_F(Announcements, AStopBeforeAnyTrialSaysTheTableIsBlank) {
    click(form().Command1);
    click(form().Command3);
    EXPECT_EQ(announced().back(), QStringLiteral("実験を停止しました。度数と確率は空欄です"));
}

TEST_F(Announcements, InitializeIsAnnounced) {
    click(form().Command1);
    trial(heads, heads);
    click(form().Command3);
    reader.forget();
    click(form().Command5);
    EXPECT_EQ(announced(),
              std::vector<QString>{QStringLiteral("初期化しました。度数と確率を消しました")});
}

namespace {

const QString startComesBack =
    QStringLiteral("実験開始ボタンは、今は押せません。HELPボタンでヘルプ"
                   "を開き、閉じるボタンで閉じると、また押せるようになります");

} // namespace

// The outcome that passes the limit, by the draws of the trial that takes it past.
struct LimitCase {
    const char* name;
    forms::Integer* tally;
    float coin1Draw;
    float coin2Draw;
    const char16_t* outcome;
};

class LimitAnnouncement : public Announcements, public testing::WithParamInterface<LimitCase> {
  protected:
    // The trial before the limit's shows the outcome's thousandth, the limit's one more.
    void runToTheLimit() {
        const LimitCase c = GetParam();
        *c.tally = 999;
        click(form().Command1);
        trial(c.coin1Draw, c.coin2Draw);
        reader.forget();
        trial(c.coin1Draw, c.coin2Draw);
    }
};

// It says why the run ended, the results as the screen then shows them (the trial before the
// limit's), and that the start button stays off and how it comes back.
TEST_P(LimitAnnouncement, NamesTheOutcomeThatPassedTheLimitAndTheResultsOnTheScreen) {
    const LimitCase c = GetParam();
    runToTheLimit();
    QStringList results;
    for (const char16_t* outcome : {u"表・表", u"表・裏", u"裏・表", u"裏・裏"})
        results.append(QString::fromUtf16(outcome) +
                       (QString::fromUtf16(outcome) == QString::fromUtf16(c.outcome)
                            ? QStringLiteral("は1000回で確率1.000")
                            : QStringLiteral("は0回で確率0.000")));
    EXPECT_EQ(announced(),
              std::vector<QString>{QString::fromUtf16(c.outcome) +
                                   QStringLiteral("が1000回を超えたので、実験を終わりました。画面に"
                                                  "は、超える前までの結果が出ています。実験回数 "
                                                  "1000。") +
                                   results.join(QStringLiteral("、")) + QStringLiteral("。") +
                                   startComesBack});
    EXPECT_EQ(form().Label17.caption(), QStringLiteral("1000"));
    EXPECT_FALSE(form().Command1.isEnabled());
}

// Initialize after the limit says so too, and the way it names brings the start button back.
TEST_P(LimitAnnouncement, InitializeAfterItSaysHowTheStartButtonComesBack) {
    runToTheLimit();
    reader.forget();
    click(form().Command5);
    EXPECT_EQ(announced(),
              std::vector<QString>{QStringLiteral("初期化しました。度数と確率を消しました。") +
                                   startComesBack});
    EXPECT_FALSE(form().Command1.isEnabled());
    click(form().Command7);
    click(helpWindow().Command1);
    EXPECT_TRUE(mainWindow().Command1.isEnabled());
}

INSTANTIATE_TEST_SUITE_P(
    Outcomes, LimitAnnouncement,
    testing::Values(LimitCase{"HeadsHeads", &Module1::kaisuu1, heads, heads, u"表・表"},
                    LimitCase{"HeadsTails", &Module1::kaisuu2, heads, tails, u"表・裏"},
                    LimitCase{"TailsHeads", &Module1::kaisuu3, tails, heads, u"裏・表"},
                    LimitCase{"TailsTails", &Module1::kaisuu4, tails, tails, u"裏・裏"}),
    [](const auto& info) { return std::string(info.param.name); });
