// What the program tells a screen reader while it runs, through Qt's bridge to the real AT-SPI
// accessibility bus (run under tests/screen-reader/with-accessibility-bus): the notices come
// a few times a second at most, with what the screen then shows.
#include "help/Form4.h"
#include "help/HelpText.h"
#include "support/ProgramFixture.h"
#include "support/ScreenReader.h"

#include <QAccessible>
#include <QStringList>

// Checks that a burst of changes to one widget reaches an accessibility client as a single notice
// showing the final state. Each test drives the program's forms, lets pending notices go out, then
// counts what the reader recorded for that widget. The two burst tests clear the record
// beforehand, so their counts cover the burst alone; the help test keeps its record throughout.
class Notices : public ProgramFixture {
  protected:
    void SetUp() override {
        // A fatal failure here returns before the program is set up, and GoogleTest then skips the
        // test body.
        ASSERT_TRUE(reader.isListening()) << "no accessibility bus: run under "
                                             "tests/screen-reader/with-accessibility-bus";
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
    // A second notice still pending would go out here and be counted below.
    reader.letNoticesGoOut();
    EXPECT_EQ(reader.noticesAbout(cell, QAccessible::NameChanged).size(), 1u);
    EXPECT_EQ(QAccessible::queryAccessibleInterface(cell)->text(QAccessible::Name),
              QStringLiteral("100"));
}

TEST_F(Notices, AFlickeringCoinIsAnnouncedOnceAsItNowStands) {
    QWidget* heads1 = form().coin1[0].widget();
    reader.letNoticesGoOut();
    reader.forget();
    // i ends at 10, an even number, so the last change shows the coin.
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
    // The record was not cleared, so 1 is still the first announcement and the reprint added none.
    EXPECT_EQ(reader.noticesAbout(canvas, QAccessible::TextUpdated).size(), 1u);
}
