/*
 * Checks what happens when the user asks to quit after a stopped run with the graph open, and that
 * a title-bar close during a run is ignored. Each test sets up a ModalBoxAnswerer before it asks,
 * since the question is answered while the asking call is still under way. The table test takes
 * snapshots of both windows and the record first, then compares them after the reply or checks
 * that everything has shut down.
 */
#include "program/support/Snapshots.h"
#include "program/support/StoppedRunFixture.h"
#include "support/CaseNames.h"
#include "support/Chimes.h"
#include "support/ModalBoxAnswerer.h"

#include <QCoreApplication>
#include <utility>

namespace {

// The two ways to ask to quit: the quit button, and the main window's title-bar close.
enum class Way { QuitButton, TitleBar };

} // namespace

class Quit : public StoppedRunFixture {
  public:
    void SetUp() override {
        StoppedRunFixture::SetUp();
        stopAfterTwoTrialsWithTheGraphOpen();
    }
    // Answers as the reply does, noting what the media control had been told by then.
    ModalBoxAnswerer::Reply notingTheChime(ModalBoxAnswerer::Reply reply) {
        // The lambda keeps this, so the answerer holding it must not outlive the fixture; a local
        // in the test body satisfies that.
        return [this, reply = std::move(reply)](QMessageBox& box) {
            // Read before the reply is given, while the question is still open, so a chime played
            // only after the answer would be missed and fail the test.
            chimeAtTheQuestion = assignmentsOf(form().MMControl1);
            reply(box);
        };
    }
    void askToQuit(Way way) {
        if (way == Way::QuitButton)
            click(form().Command4);
        else
            form().window()->close();
    }

    // Overwritten at each question and left empty if none is asked.
    QStringList chimeAtTheQuestion;
};

TEST_F(Quit, AsksWhetherToEndWithYesAndNoAndYesTheDefault) {
    ModalBoxAnswerer answerer(ModalBoxAnswerer::click(QMessageBox::No));
    click(form().Command4);
    // Stops the test here when no box appeared, because front() on an empty list is undefined.
    ASSERT_EQ(answerer.seen().size(), 1u);
    const SeenBox& box = answerer.seen().front();
    EXPECT_EQ(box.text, QStringLiteral("終了していいですか？"));
    EXPECT_EQ(box.title, QStringLiteral("ポルテミカ"));
    EXPECT_EQ(box.buttonCount, 2);
    EXPECT_EQ(box.buttons, QMessageBox::Yes | QMessageBox::No);
    EXPECT_EQ(box.defaultButton, QMessageBox::Yes);
    EXPECT_EQ(box.focusedButton, QMessageBox::Yes);
    EXPECT_EQ(box.icon, QMessageBox::NoIcon);
    EXPECT_EQ(box.modality, Qt::ApplicationModal);
}

namespace {

struct AnswerCase {
    const char* name;
    ModalBoxAnswerer::Reply reply;
    // Chooses which half of the table test runs: the shutdown checks or the nothing-changed
    // checks.
    bool ends;
};

// Enter at once relies on Yes being the default button, while Escape and closing the box must
// count as No.
const AnswerCase answers[] = {
    {"ClickYes", ModalBoxAnswerer::click(QMessageBox::Yes), true},
    {"EnterAtOnce", ModalBoxAnswerer::press(Qt::Key_Return), true},
    {"ClickNo", ModalBoxAnswerer::click(QMessageBox::No), false},
    {"Escape", ModalBoxAnswerer::press(Qt::Key_Escape), false},
    {"CloseTheBox", ModalBoxAnswerer::closeBox(), false},
};

// The tuple order has to match the Combine call and the std::get indexes in the name generator.
class Answers : public Quit, public testing::WithParamInterface<std::tuple<Way, AnswerCase>> {};

} // namespace

TEST_P(Answers, EndTheProgramOnYesAndChangeNothingOtherwise) {
    const auto [way, answer] = GetParam();
    const MainWindowState windowBefore = stateOf(form());
    const RecordState recordBefore = recordState();
    const QRect graphPlace = graph().window()->geometry();
    const QImage graphPicture = graph().Picture1.picture();
    ModalBoxAnswerer answerer(notingTheChime(answer.reply));

    askToQuit(way);
    // Lets events left queued by the request run before the results are checked.
    QCoreApplication::processEvents();

    ASSERT_EQ(answerer.seen().size(), 1u);
    EXPECT_EQ(chimeAtTheQuestion, chimeSequence(QStringLiteral("endpinpon.wav")))
        << "the end chime comes before the question";
    if (answer.ends) {
        EXPECT_TRUE(forms::hasEnded());
        EXPECT_EQ(forms::exitStatus(), 0);
        EXPECT_FALSE(form().isLoaded());
        EXPECT_FALSE(graph().isLoaded()) << "the graph window closes with the main window";
        // The remaining checks need windows that are still loaded.
        return;
    }
    EXPECT_FALSE(forms::hasEnded());
    ASSERT_TRUE(form().isLoaded());
    EXPECT_EQ(stateOf(form()), windowBefore);
    EXPECT_EQ(recordState(), recordBefore);
    ASSERT_TRUE(graph().isLoaded());
    EXPECT_TRUE(graph().window()->isVisible());
    EXPECT_EQ(graph().window()->geometry(), graphPlace);
    EXPECT_EQ(graph().Picture1.picture(), graphPicture);

    // The same answerer replies again and its list keeps growing, so one earlier question plus
    // this one makes 2.
    askToQuit(way);
    EXPECT_EQ(answerer.seen().size(), 2u) << "asked again";
}

// Two ways times five answers give ten tests, with names such as TitleBarEscape.
INSTANTIATE_TEST_SUITE_P(Table, Answers,
                         testing::Combine(testing::Values(Way::QuitButton, Way::TitleBar),
                                          testing::ValuesIn(answers)),
                         [](const auto& info) {
                             const Way way = std::get<0>(info.param);
                             return std::string(way == Way::QuitButton ? "QuitButton"
                                                                       : "TitleBar") +
                                    std::get<1>(info.param).name;
                         });

TEST_F(Quit, TheTitleBarCloseDuringARunDoesNothing) {
    // Set to click Yes, so a question wrongly asked would also end the program and fail the checks
    // below.
    ModalBoxAnswerer answerer(ModalBoxAnswerer::click(QMessageBox::Yes));
    click(form().Command1);
    // Taken after the start, so the comparison is with the running window and not the stopped one.
    const MainWindowState running = stateOf(form());
    ASSERT_FALSE(form().Command4.isEnabled());

    form().window()->close();
    QCoreApplication::processEvents();

    EXPECT_TRUE(answerer.seen().empty()) << "no question while the quit button is disabled";
    EXPECT_FALSE(forms::hasEnded());
    ASSERT_TRUE(form().isLoaded());
    EXPECT_TRUE(form().window()->isVisible());
    EXPECT_EQ(stateOf(form()), running);
}
