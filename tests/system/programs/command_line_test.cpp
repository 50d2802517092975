// The installed command answers --help and --version as programs on this desktop do: with no
// display at all, status 0 and before any window or platform plugin is touched. Other arguments
// change nothing, and Qt's own options still reach Qt. Started where no display can be opened,
// it says so in one line and ends with status 1.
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

// Every option the help names is one the program answers.
constexpr const char* helpText = "Usage: \\S*porutemika \\[options\\]\n"
                                 "Coin toss experiment for a first lesson in probability.\n\n"
                                 "Options:\n"
                                 "  -h, --help +Displays help on commandline options.\n"
                                 "  -v, --version +Displays version information.\n";

const AnswerCase answers[] = {
    {"Version", {"--version"}, "porutemika " PORUTEMIKA_VERSION "\n"},
    {"ShortVersion", {"-v"}, "porutemika " PORUTEMIKA_VERSION "\n"},
    {"VersionAmongOthers",
     {"--not-an-option", "-platform", "xcb", "--version"},
     "porutemika " PORUTEMIKA_VERSION "\n"},
    {"Help", {"--help"}, helpText},
    {"ShortHelp", {"-h"}, helpText},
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

// Started without a session's runtime folder, as root often is, the start says so once at most:
// Qt says that it takes a folder of its own, and the program's own asking for it adds nothing.
TEST(CommandLine, AStartWithoutARuntimeFolderSaysSoOnceAtMost) {
    QProcessEnvironment environment = withoutDisplay();
    environment.remove(QStringLiteral("XDG_RUNTIME_DIR"));
    QProcess program;
    program.setProcessEnvironment(environment);
    program.setReadChannel(QProcess::StandardError);
    program.start(QStringLiteral(PROGRAM),
                  {QStringLiteral("-platform"), QStringLiteral("offscreen")});
    // The offscreen platform says that it cannot raise the main window once the start has shown
    // it: by then the program has asked for its runtime folder.
    const QByteArray shown = "This plugin does not support raise()";
    QByteArray err;
    while (!err.contains(shown) && program.waitForReadyRead(30000))
        err += program.readAllStandardError();
    program.terminate();
    ASSERT_TRUE(program.waitForFinished(30000));
    err += program.readAllStandardError();
    SCOPED_TRACE("errors:\n" + err.toStdString());
    ASSERT_TRUE(err.contains(shown)) << "the main window was never shown";
    EXPECT_LE(err.count("XDG_RUNTIME_DIR not set"), 1);
}

struct NoDisplayCase {
    const char* name;
    QStringList variables; // NAME=value, set on top of no display at all
    QStringList arguments;
    const char* expected; // the variables as the one line names them
    const char* reason;   // and the display's platform's own words after them
};

const NoDisplayCase noDisplays[] = {
    {"NoneNamed",
     {},
     {},
     "DISPLAY not set, WAYLAND_DISPLAY not set, QT_QPA_PLATFORM not set",
     "could not connect to display"},
    {"XDisplayThatIsNotThere",
     {"DISPLAY=:4711"},
     {},
     "DISPLAY=:4711, WAYLAND_DISPLAY not set, QT_QPA_PLATFORM not set",
     "could not connect to display :4711"},
    {"XAskedForWithNoDisplay",
     {"QT_QPA_PLATFORM=xcb"},
     {},
     "DISPLAY not set, WAYLAND_DISPLAY not set, QT_QPA_PLATFORM=xcb",
     "could not connect to display"},
    {"XAskedForOnTheCommandLine",
     {},
     {"-platform", "xcb"},
     "DISPLAY not set, WAYLAND_DISPLAY not set, QT_QPA_PLATFORM not set",
     "could not connect to display"},
};

namespace {

class NoDisplay : public testing::TestWithParam<NoDisplayCase> {};

} // namespace

TEST_P(NoDisplay, SaysSoInOneLineAndEndsWithStatusOne) {
    const NoDisplayCase& start = GetParam();
    QProcessEnvironment environment = withoutDisplay();
    for (const QString& variable : start.variables)
        environment.insert(variable.section(u'=', 0, 0), variable.section(u'=', 1));
    QProcess program;
    program.setProcessEnvironment(environment);
    program.start(QStringLiteral(PROGRAM), start.arguments);
    ASSERT_TRUE(program.waitForFinished(30000)) << "the program did not end";
    const QString err = QString::fromUtf8(program.readAllStandardError());
    SCOPED_TRACE("errors:\n" + err.toStdString());

    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit) << "no abort";
    EXPECT_EQ(program.exitCode(), 1);
    EXPECT_EQ(err, QStringLiteral("porutemika: no display found (%1): %2\n")
                       .arg(QString::fromUtf8(start.expected), QString::fromUtf8(start.reason)));
    EXPECT_TRUE(program.readAllStandardOutput().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Table, NoDisplay, testing::ValuesIn(noDisplays),
                         [](const auto& info) { return std::string(info.param.name); });
