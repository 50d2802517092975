// The installed command answers --help and --version as programs on this desktop do: with no
// display at all, status 0 and before any window or platform plugin is touched. Other arguments
// change nothing, and Qt's own options still reach Qt.
#include "support/CaseNames.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QStringList>
#include <gtest/gtest.h>

namespace {

// No display of any kind and no platform asked for: a window would abort the process.
QProcessEnvironment withoutDisplay() {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        environment.remove(QString::fromLatin1(name));
    return environment;
}

} // namespace

struct AnswerCase {
    const char* name;
    QStringList arguments;
    const char* expected; // a pattern the whole output must match
};

const AnswerCase answers[] = {
    {"Version", {"--version"}, "porutemika " PORUTEMIKA_VERSION "\n"},
    {"ShortVersion", {"-v"}, "porutemika " PORUTEMIKA_VERSION "\n"},
    {"VersionAmongOthers",
     {"--not-an-option", "-platform", "xcb", "--version"},
     "porutemika " PORUTEMIKA_VERSION "\n"},
    {"Help", {"--help"}, "Usage: \\S*porutemika \\[options\\]\n.*-h, --help.*-v, --version.*"},
    {"ShortHelp", {"-h"}, "Usage: \\S*porutemika \\[options\\]\n.*-v, --version.*"},
};

namespace {

class HelpAndVersion : public testing::TestWithParam<AnswerCase> {};

} // namespace

TEST_P(HelpAndVersion, AnswerWithoutADisplayAndWithStatusZero) {
    const AnswerCase& answer = GetParam();
    QProcess program;
    program.setProcessEnvironment(withoutDisplay());
    program.start(QStringLiteral(PROGRAM), answer.arguments);
    ASSERT_TRUE(program.waitForFinished(30000)) << "the program did not end";
    const QString out = QString::fromUtf8(program.readAllStandardOutput());
    const QString err = QString::fromUtf8(program.readAllStandardError());
    SCOPED_TRACE("output:\n" + out.toStdString() + "\nerrors:\n" + err.toStdString());

    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 0);
    EXPECT_TRUE(err.isEmpty()) << "nothing of Qt's platform may speak";
    const QRegularExpression expected(
        QRegularExpression::anchoredPattern(QString::fromUtf8(answer.expected)),
        QRegularExpression::DotMatchesEverythingOption);
    EXPECT_TRUE(expected.match(out).hasMatch());
}

INSTANTIATE_TEST_SUITE_P(Table, HelpAndVersion, testing::ValuesIn(answers),
                         [](const auto& info) { return std::string(info.param.name); });

// An option the program does not know is passed over, and Qt's -platform still chooses the
// platform: without a display the program runs offscreen and stays up until it is ended. Qt's
// -reverse holds a "v" and an "e": read as letters it would be taken for -v.
TEST(CommandLine, OtherArgumentsChangeNothingAndQtsOwnOptionsStillWork) {
    QProcess program;
    program.setProcessEnvironment(withoutDisplay());
    program.start(QStringLiteral(PROGRAM),
                  {QStringLiteral("--not-an-option"), QStringLiteral("-reverse"),
                   QStringLiteral("-platform"), QStringLiteral("offscreen"),
                   QStringLiteral("file.txt")});
    ASSERT_TRUE(program.waitForStarted(30000));
    EXPECT_FALSE(program.waitForFinished(2000)) << "the program ended by itself";
    program.terminate();
    ASSERT_TRUE(program.waitForFinished(30000));
    EXPECT_EQ(program.exitStatus(), QProcess::CrashExit) << "ended by our signal alone";
    EXPECT_TRUE(program.readAllStandardOutput().isEmpty());
}
