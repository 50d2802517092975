// Quitting ends the program at once, also while the end chime sounds, while the sound server
// has stopped answering and while the chime's folder has: the real program in a process of its own
// (quit_while_sounding_program) against a PulseAudio server of the test's own.
#include "support/CaseNames.h"
#include "support/Chimes.h"
#include "support/TemporaryCurrentFolder.h"
#include "system/sound-server/SoundServerStart.h"

#include "soundserver/MonitorRecording.h"
#include "soundserver/PrivateSoundServer.h"
#include "soundserver/SoundMatch.h"

#include <QElapsedTimer>
#include <QProcess>
#include <gtest/gtest.h>

namespace {

using ::PrintTo; // the table's cases by their names

constexpr int generously = 60000; // milliseconds
// From the click on 終了 to the end of the process, the half second before Yes included: far
// more than it takes, far less than a wait on a server that does not answer.
constexpr qint64 promptlyMs = 5000;

struct QuitCase {
    const char* name;
    bool serverHangs;
    bool folderStalls = false; // the end chime's lookup never returns
};

class QuitWhileSounding : public testing::TestWithParam<QuitCase> {
  protected:
    void SetUp() override {
        ASSERT_TRUE(
            copyBuiltChime(QStringLiteral("endpinpon.wav"), QStringLiteral("endpinpon.wav")));
        startSoundServerOrSkip(server);
    }

    TemporaryCurrentFolder folder;
    soundserver::PrivateSoundServer server; // the program inherits its address
};

bool waitForLine(QProcess& program, const QByteArray& line) {
    QByteArray out;
    while (!out.split('\n').contains(line)) {
        if (!program.waitForReadyRead(generously))
            return false;
        out += program.readAllStandardOutput();
    }
    return true;
}

} // namespace

TEST_P(QuitWhileSounding, EndsWithinSecondsAndStatusZero) {
    soundserver::MonitorRecording recording(server);
    ASSERT_TRUE(recording.start());

    QProcess program;
    program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QStringList arguments;
    if (GetParam().folderStalls)
        arguments << QStringLiteral("--stalled-folder");
    program.start(QStringLiteral(QUIT_PROGRAM), arguments);
    ASSERT_TRUE(waitForLine(program, "ready")) << "the program did not start";
    if (GetParam().serverHangs)
        server.suspend();

    QElapsedTimer sinceQuit;
    sinceQuit.start();
    program.write("quit\n");
    const bool ended = program.waitForFinished(generously);
    const qint64 tookMs = sinceQuit.elapsed();
    server.resume();
    if (!ended)
        program.kill();
    ASSERT_TRUE(ended) << "the program did not end";
    EXPECT_LE(tookMs, promptlyMs) << "the program took " << tookMs << " ms to end";
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 0);
    if (!GetParam().serverHangs && !GetParam().folderStalls) {
        EXPECT_TRUE(soundserver::onset(recording.samples()).has_value())
            << "the end chime never sounded";
    }
}

INSTANTIATE_TEST_SUITE_P(Table, QuitWhileSounding,
                         testing::Values(QuitCase{"ServerAnswering", false},
                                         QuitCase{"ServerStopped", true},
                                         QuitCase{"ChimeFolderStalled", false, true}),
                         [](const auto& info) { return std::string(info.param.name); });
