/*
 * Opens message boxes through MsgBox and checks what they show and what they answer. MsgBox holds
 * its caller until the box is answered, so each test first sets up a ModalBoxAnswerer, which gives
 * the reply and records the boxes it saw; the checks on that record come after the call. The
 * fixture restarts the runtime around each test, since one of them ends the program. Another puts
 * a translator into the application and must take it out again itself.
 */
#include "support/CaseNames.h"
#include "support/ModalBoxAnswerer.h"

#include "forms/windows/MessageBox.h"
#include "forms/windows/PlatformTranslations.h"
#include "forms/windows/Runtime.h"

#include <QCoreApplication>
#include <QLocale>
#include <QTranslator>
#include <gtest/gtest.h>

using namespace forms::lang;

namespace {

// Restarting on both sides keeps an ended program from reaching the next test and gives each test
// a fresh start whatever ran before it.
class MessageBox : public testing::Test {
  protected:
    void SetUp() override { forms::restartForTests(); }
    void TearDown() override { forms::restartForTests(); }
};

} // namespace

TEST_F(MessageBox, AYesNoBoxShowsBothButtonsWithYesTheDefaultAndAnswersEscapeWithNo) {
    ModalBoxAnswerer answerer(ModalBoxAnswerer::press(Qt::Key_Escape));
    EXPECT_EQ(MsgBox(QStringLiteral("text"), MsgBoxStyle::YesNo, QStringLiteral("title")),
              MsgBoxAnswer::No);
    // An assertion and not an expectation, because front() on an empty record would be undefined
    // behaviour.
    ASSERT_EQ(answerer.seen().size(), 1u);
    const SeenBox& box = answerer.seen().front();
    EXPECT_EQ(box.buttons, QMessageBox::Yes | QMessageBox::No);
    EXPECT_EQ(box.buttonCount, 2);
    EXPECT_EQ(box.defaultButton, QMessageBox::Yes);
    EXPECT_EQ(box.focusedButton, QMessageBox::Yes) << "the default button holds the focus";
    EXPECT_EQ(box.icon, QMessageBox::NoIcon);
    EXPECT_EQ(box.modality, Qt::ApplicationModal);
    EXPECT_EQ(box.title, "title");
    EXPECT_EQ(box.text, "text");
}

namespace {

struct ReplyCase {
    const char* name;
    ModalBoxAnswerer::Reply reply;
    MsgBoxAnswer answer;
};

// WithParamInterface adds the parameter alone. TestWithParam would bring in a second testing::Test
// base beside the one from MessageBox.
class YesNoReplies : public MessageBox, public testing::WithParamInterface<ReplyCase> {};

} // namespace

TEST_P(YesNoReplies, GiveTheirAnswerCodes) {
    ModalBoxAnswerer answerer(GetParam().reply);
    const MsgBoxAnswer answer = MsgBox(QStringLiteral("?"), MsgBoxStyle::YesNo, QString());
    EXPECT_EQ(answer, GetParam().answer);
    EXPECT_EQ(answerer.seen().size(), 1u);
}

// Enter presses the default button and so means Yes. Escape and the close box press neither
// button, yet both must come back as No and not as a code of their own.
INSTANTIATE_TEST_SUITE_P(
    Answers, YesNoReplies,
    testing::Values(
        ReplyCase{"ClickYes", ModalBoxAnswerer::click(QMessageBox::Yes), MsgBoxAnswer::Yes},
        ReplyCase{"ClickNo", ModalBoxAnswerer::click(QMessageBox::No), MsgBoxAnswer::No},
        ReplyCase{"Enter", ModalBoxAnswerer::press(Qt::Key_Return), MsgBoxAnswer::Yes},
        ReplyCase{"Escape", ModalBoxAnswerer::press(Qt::Key_Escape), MsgBoxAnswer::No},
        ReplyCase{"CloseBox", ModalBoxAnswerer::closeBox(), MsgBoxAnswer::No}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MessageBox, TheAnswerCodesAreTheLanguagesNumbers) {
    EXPECT_EQ(static_cast<int>(MsgBoxAnswer::Yes), 6);
    EXPECT_EQ(static_cast<int>(MsgBoxAnswer::No), 7);
    EXPECT_EQ(MsgBoxStyle::YesNo, 4);
}

// The answerer stands by for a box shown by mistake, and its empty record at the end shows that
// none appeared. The styles combined with YesNo make 260, 516 and 36: each contains the valid 4,
// so the extra bit alone must cause the refusal.
TEST_F(MessageBox, AStyleItCannotShowRaisesTheInvalidCallError) {
    ModalBoxAnswerer answerer(ModalBoxAnswerer::click(QMessageBox::Ok));
    // The other button sets, a default button other than Yes, an icon, and bits of no meaning.
    for (const int style : {0, 1, 2, 3, 5, 6, 256 | MsgBoxStyle::YesNo, 512 | MsgBoxStyle::YesNo,
                            16, 32 | MsgBoxStyle::YesNo, 768, 4096}) {
        try {
            MsgBox(QStringLiteral("?"), style, QString());
            ADD_FAILURE() << "style " << style << " showed a box";
        } catch (const forms::RuntimeError& error) {
            EXPECT_EQ(error.number(), forms::ErrorNumber::InvalidProcedureCall) << style;
        }
    }
    EXPECT_TRUE(answerer.seen().empty());
}

// The reply calls End() while MsgBox is still waiting inside a handler. MsgBox must then not
// return to that handler, so the line after it is skipped, while dispatch itself returns normally
// to the test.
TEST_F(MessageBox, TheProgramEndingWhileItWaitsStopsTheCaller) {
    ModalBoxAnswerer answerer([](QMessageBox&) { forms::End(); });
    bool wentOn = false;
    forms::dispatch([&] {
        MsgBox(QStringLiteral("?"), MsgBoxStyle::YesNo, QString());
        wentOn = true;
    });
    EXPECT_EQ(answerer.seen().size(), 1u);
    EXPECT_TRUE(forms::hasEnded());
    EXPECT_FALSE(wentOn);
}

TEST_F(MessageBox, AJapaneseDesktopWordsYesAndNoInJapanese) {
    // Must be in place before the box is opened, because the button texts are looked up through
    // the application's translators at that time.
    QTranslator* japanese =
        forms::installPlatformTranslations(QLocale(QLocale::Japanese, QLocale::Japan));
    ASSERT_NE(japanese, nullptr) << "Qt's Japanese translations are missing";
    ModalBoxAnswerer answerer(ModalBoxAnswerer::click(QMessageBox::No));
    MsgBox(QStringLiteral("終了していいですか？"), MsgBoxStyle::YesNo,
           QStringLiteral("ポルテミカ"));
    // Taken out before the checks below, since a failing ASSERT leaves the test at once and would
    // keep the Japanese wording installed for later tests. The test owns the translator and
    // deletes it after removal.
    QCoreApplication::removeTranslator(japanese);
    delete japanese;
    ASSERT_EQ(answerer.seen().size(), 1u);
    auto texts = answerer.seen().front().buttonTexts;
    EXPECT_EQ(texts[QMessageBox::Yes], QStringLiteral("はい(&Y)"));
    EXPECT_EQ(texts[QMessageBox::No], QStringLiteral("いいえ(&N)"));
}
