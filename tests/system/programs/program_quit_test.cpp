// The program's own start and end, in a process of its own: main()'s path to a ready main
// window, 終了 clicked and the question answered Yes, then a clean exit with status 0, promptly.
// The process is the quit driver: the program as main() starts it, with a driver that clicks and
// answers (tools/drivers/quit_driver.cpp).
#include "drivers/Moments.h"
#include "support/CaseNames.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>
#include <gtest/gtest.h>

using drivers::momentOf;
using drivers::monotonicNanoseconds;

namespace {

struct ProgramRun {
    bool finished = false;
    QProcess::ExitStatus exitStatus = QProcess::CrashExit;
    int exitCode = -1;
    qint64 endedAt = 0;
    QStringList lines;
    QString output;
};

// The program in a process of its own, in the given locale, from its start to its end.
ProgramRun startAndQuit(const QString& locale) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANGUAGE"})
        environment.remove(QString::fromLatin1(name));
    environment.insert(QStringLiteral("LANG"), locale);
    QProcess program;
    program.setProcessEnvironment(environment);
    program.setProcessChannelMode(QProcess::SeparateChannels);
    program.start(QStringLiteral(QUIT_PROGRAM), {});
    ProgramRun run;
    if (!program.waitForStarted(30000))
        return run;
    run.finished = program.waitForFinished(60000);
    run.endedAt = monotonicNanoseconds();
    run.exitStatus = program.exitStatus();
    run.exitCode = program.exitCode();
    const QString out = QString::fromUtf8(program.readAllStandardOutput());
    run.lines = out.split(u'\n');
    run.output = out + QString::fromUtf8(program.readAllStandardError());
    return run;
}

} // namespace

TEST(ProgramQuit, StartsToAReadyWindowAndEndsPromptlyWithStatusZeroAfterYes) {
    const ProgramRun run = startAndQuit(QStringLiteral("C.UTF-8"));
    SCOPED_TRACE("program output:\n" + run.output.toStdString());
    ASSERT_TRUE(run.finished) << "the program did not end";

    const qint64 readyAt = momentOf(run.lines, QStringLiteral("ready"));
    const qint64 yesAt = momentOf(run.lines, QStringLiteral("yes"));
    ASSERT_GT(readyAt, 0) << "the main window never became ready";
    ASSERT_GT(yesAt, readyAt) << "the quit question never came";
    EXPECT_EQ(run.exitStatus, QProcess::NormalExit);
    EXPECT_EQ(run.exitCode, 0);
    // A liveness bound, far above the few milliseconds it takes (bench/quit_bench).
    EXPECT_LT(run.endedAt - yesAt, 3'000'000'000LL) << "the process lingered after Yes";
}

// The question's answers in the words of the desktop the program starts on.
struct LocaleCase {
    const char* name;
    const char* locale;
    const char* answers;
};

class ProgramQuitIn : public testing::TestWithParam<LocaleCase> {};

TEST_P(ProgramQuitIn, AsksInTheDesktopsLanguage) {
    const ProgramRun run = startAndQuit(QString::fromLatin1(GetParam().locale));
    SCOPED_TRACE("program output:\n" + run.output.toStdString());
    ASSERT_TRUE(run.finished) << "the program did not end";
    QString answers;
    for (const QString& line : run.lines)
        if (line.startsWith(u"answers "))
            answers = line.mid(8);
    EXPECT_EQ(answers, QString::fromUtf8(GetParam().answers));
}

INSTANTIATE_TEST_SUITE_P(Desktops, ProgramQuitIn,
                         testing::Values(LocaleCase{"English", "C.UTF-8", "&Yes|&No"},
                                         LocaleCase{"Japanese", "ja_JP.UTF-8",
                                                    "はい(&Y)|いいえ(&N)"}),
                         [](const auto& info) { return std::string(info.param.name); });
