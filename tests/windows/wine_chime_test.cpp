// The chimes of the Windows build, under Wine: its chime player (tests/windows/chime_player.cpp)
// plays through the program's sound thread and WASAPI, which Wine hands to the test's own
// PulseAudio server; the null sink's monitor is recorded and compared with the chime files.
// Each chime is heard whole; a server that hangs holds up no command, and one that went away
// and came back plays the next chime. Runs where PORUTEMIKA_WINDOWS_BUILD names a Windows build
// folder and WINEPREFIX a Wine prefix (scripts/test-windows sets both); skipped
// elsewhere.
#include "support/Chimes.h"
#include "system/sound-server/SoundServerRecording.h"
#include "system/sound-server/SoundServerStart.h"

#include "soundserver/PrivateSoundServer.h"
#include "soundserver/SoundMatch.h"

#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using soundserver::PrivateSoundServer;
using soundserver::waitFor;

namespace {

constexpr int rate = PrivateSoundServer::rate;
constexpr int generously = 30000;        // milliseconds: Wine starts slowly on a busy machine
constexpr double halfStep = 0.5 / 32768; // of a 16-bit sample

// What Wine calls a file of this machine.
QString underWine(const QString& path) {
    return QStringLiteral("Z:") + path;
}

class WineChimes : public testing::Test {
  protected:
    void SetUp() override {
        const QString build = qEnvironmentVariable("PORUTEMIKA_WINDOWS_BUILD");
        if (build.isEmpty() || qEnvironmentVariable("WINEPREFIX").isEmpty())
            GTEST_SKIP() << "no Windows build to run: PORUTEMIKA_WINDOWS_BUILD and WINEPREFIX "
                            "are set by scripts/test-windows";
        startSoundServerOrSkip(server_);
        if (IsSkipped() || HasFatalFailure())
            return;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("WINEDEBUG"), QStringLiteral("-all"));
        environment.insert(QStringLiteral("HOME"), home_.path());
        player_.setProcessEnvironment(environment);
        player_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        player_.start(QStringLiteral("/usr/lib/wine/wine64"),
                      {build + QStringLiteral("/app/chime_player.exe")});
        ASSERT_TRUE(player_.waitForStarted(generously)) << "wine cannot be started";
    }
    void TearDown() override {
        if (player_.state() == QProcess::NotRunning)
            return;
        player_.write("quit\n");
        if (!player_.waitForFinished(generously))
            player_.kill();
        player_.waitForFinished();
    }

    // Sounds the built chime; whether the output took it.
    bool sound(const QString& chime) {
        player_.write("sound " + underWine(builtChimePath(chime)).toUtf8() + '\n');
        const bool played = waitFor(
            [this] {
                player_.waitForReadyRead(10);
                return player_.canReadLine();
            },
            generously);
        return played && player_.readLine().trimmed() == "played";
    }

    void expectHeardWhole(const QString& chime) {
        const std::vector<float> file = builtChimeSamples(chime);
        ASSERT_FALSE(file.empty());
        const auto match = soundserver::matchSound(
            recordWhile(
                server_, [&] { EXPECT_TRUE(sound(chime)) << "the output did not take the chime"; },
                file),
            file, rate);
        ASSERT_TRUE(match.found) << "nothing was heard; the server said:\n"
                                 << server_.log().toStdString();
        const std::string figures =
            (testing::Message() << chime.toStdString() << ": onset at recorded sample "
                                << match.offset << ", gain " << match.gain << ", residual "
                                << match.residual << ", peak difference " << match.peakDifference
                                << ", last 100 ms: energy " << match.tailEnergy << ", residual "
                                << match.tailResidual << "; peak after the end "
                                << match.silenceAfterPeak)
                .GetString();
        std::cout << figures << '\n';
        SCOPED_TRACE(figures);
        EXPECT_TRUE(match.covered) << "the recording ends before the sound does";
        EXPECT_NEAR(match.gain, 1.0, 0.01);
        EXPECT_LT(match.residual, 1e-4);
        // The chime's 16-bit samples reach the sink as they are, its faintest last ones too.
        EXPECT_LT(match.peakDifference, halfStep) << "a sample differs from the file's";
        EXPECT_GT(match.tailEnergy, 0.9) << "the sound's last 100 ms are missing";
        EXPECT_LT(match.tailResidual, 1e-3);
        EXPECT_LT(match.silenceAfterPeak, 1e-3) << "something sounds after the end";
    }

    PrivateSoundServer server_;
    QTemporaryDir home_;
    QProcess player_;
};

TEST_F(WineChimes, EachChimeIsHeardWholeAtTheSink) {
    for (const QString& chime : {QStringLiteral("pinpon.wav"), QStringLiteral("endpinpon.wav")})
        expectHeardWhole(chime);
}

// The output takes a chime at once while the server answers nothing; once the server answers
// again, the next chime is heard whole.
TEST_F(WineChimes, AServerThatHangsHoldsUpNoCommand) {
    expectHeardWhole(QStringLiteral("pinpon.wav"));
    server_.suspend();
    EXPECT_TRUE(sound(QStringLiteral("pinpon.wav"))) << "the chime waited for the hung server";
    EXPECT_TRUE(sound(QStringLiteral("endpinpon.wav"))) << "the chime waited for the hung server";
    server_.resume();
    expectHeardWhole(QStringLiteral("pinpon.wav"));
}

// The device goes with its server, and is there again once the server is.
TEST_F(WineChimes, AServerThatWentAwayAndCameBackPlaysTheNextChime) {
    expectHeardWhole(QStringLiteral("pinpon.wav"));
    server_.kill();
    EXPECT_TRUE(sound(QStringLiteral("pinpon.wav")));
    ASSERT_EQ(server_.start(), QString());
    expectHeardWhole(QStringLiteral("endpinpon.wav"));
}

} // namespace
