// A run-time error ends the real program: a run whose first trial overflows a tally shows the
// report box, and the program exits with a non-zero status, running no handler after it.
#include <QProcess>
#include <QRegularExpression>
#include <QStringList>
#include <gtest/gtest.h>

TEST(RuntimeErrorPath, AnOverflowingTrialReportsAndEndsTheProgram) {
    QProcess program;
    program.setProcessChannelMode(QProcess::SeparateChannels);
    program.start(QStringLiteral(RUNTIME_ERROR_PROGRAM), {});
    ASSERT_TRUE(program.waitForStarted(30000));
    ASSERT_TRUE(program.waitForFinished(120000)) << "the program did not end";
    const QString out = QString::fromUtf8(program.readAllStandardOutput());
    const QString err = QString::fromUtf8(program.readAllStandardError());
    SCOPED_TRACE("program output:\n" + out.toStdString() + err.toStdString());

    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 1);
    // Windows' text streams end each line with \r\n.
    const QStringList lines = out.split(QRegularExpression(QStringLiteral("\r?\n")));
    EXPECT_TRUE(lines.contains(QStringLiteral("box title: ポルテミカ")));
    EXPECT_TRUE(lines.contains(
        QStringLiteral("box text: 実行時エラー '6':\\n\\nオーバーフローしました。")));
    EXPECT_TRUE(lines.contains(QStringLiteral("boxes: 1"))) << "one error, one report";
    EXPECT_FALSE(lines.contains(QStringLiteral("probe ticks before the report: 0")))
        << "the probe must have ticked before, or its silence after proves nothing";
    EXPECT_TRUE(lines.contains(QStringLiteral("probe ticks after the report: 0")));
    EXPECT_TRUE(lines.contains(QStringLiteral("windows loaded at the end: 0")));
}
