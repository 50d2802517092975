// The program's own start and end, in a process of its own: main()'s path to a ready main
// window, 終了 clicked and the question answered Yes, then a clean exit with status 0, promptly.
// The process is the quit benchmark's child: the program as main() starts it, with a driver
// that clicks and answers (bench/quit_bench.cpp).
#include <QProcess>
#include <QStringList>
#include <chrono>
#include <gtest/gtest.h>

namespace {

qint64 monotonicNanoseconds() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// The moment the child printed for the given step, on the clock both processes share.
qint64 momentOf(const QStringList& lines, const QString& step) {
    for (const QString& line : lines)
        if (line.startsWith(step + u' '))
            return line.section(u' ', 1).toLongLong();
    return -1;
}

} // namespace

TEST(ProgramQuit, StartsToAReadyWindowAndEndsPromptlyWithStatusZeroAfterYes) {
    QProcess program;
    program.setProcessChannelMode(QProcess::SeparateChannels);
    program.start(QStringLiteral(QUIT_PROGRAM), {QStringLiteral("--child")});
    ASSERT_TRUE(program.waitForStarted(30000));
    const bool finished = program.waitForFinished(60000);
    const qint64 endedAt = monotonicNanoseconds();
    const QString out = QString::fromUtf8(program.readAllStandardOutput());
    SCOPED_TRACE("program output:\n" + out.toStdString() +
                 QString::fromUtf8(program.readAllStandardError()).toStdString());
    ASSERT_TRUE(finished) << "the program did not end";

    const QStringList lines = out.split(u'\n');
    const qint64 readyAt = momentOf(lines, QStringLiteral("ready"));
    const qint64 yesAt = momentOf(lines, QStringLiteral("yes"));
    ASSERT_GT(readyAt, 0) << "the main window never became ready";
    ASSERT_GT(yesAt, readyAt) << "the quit question never came";
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 0);
    // A liveness bound, far above the few milliseconds it takes (bench/quit_bench).
    EXPECT_LT(endedAt - yesAt, 3'000'000'000LL) << "the process lingered after Yes";
}
