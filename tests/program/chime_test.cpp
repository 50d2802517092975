#include "program/support/ProgramFixture.h"
#include "program/support/SoundRecorder.h"
#include "support/CaseNames.h"
#include "support/Chimes.h"
#include "support/TemporaryCurrentFolder.h"

#include "audio/DecoderProcess.h"
#include "audio/SoundThread.h"
#include "experiment/Chime.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>
#include <vector>

namespace {

class ChimePlayer : public ProgramFixture {
  protected:
    void SetUp() override {
        ProgramFixture::SetUp();
        ASSERT_TRUE(copyBuiltChime(QStringLiteral("pinpon.wav"), QStringLiteral("pinpon.wav")));
        ASSERT_TRUE(
            copyBuiltChime(QStringLiteral("endpinpon.wav"), QStringLiteral("endpinpon.wav")));
    }
    forms::MMControl& control() { return form().MMControl1; }
    // What a chime sequence tells the output: stop, stop (the close), stop (the open closes
    // what was open), then the play.
    static constexpr std::size_t eventsOfAChime = 4;

    SoundRecorder sounds;
    TemporaryCurrentFolder folder;
};

using Kind = SoundRecorder::Event::Kind;

std::vector<Kind> kindsOf(const std::vector<SoundRecorder::Event>& events) {
    std::vector<Kind> kinds;
    kinds.reserve(events.size());
    for (const auto& event : events)
        kinds.push_back(event.kind);
    return kinds;
}

} // namespace

TEST_F(ChimePlayer, SetsTheFiveAssignmentsInOrder) {
    playChime(control(), QStringLiteral("endpinpon.wav"));
    EXPECT_EQ(assignmentsOf(control()), chimeSequence(QStringLiteral("endpinpon.wav")));
}

TEST_F(ChimePlayer, PlaysEverySampleOfTheFileNamedWithoutAFolderFromTheCurrentFolder) {
    playChime(control(), QStringLiteral("pinpon.wav"));
    ASSERT_TRUE(sounds.waitForEvents(eventsOfAChime));
    EXPECT_EQ(kindsOf(sounds.events()),
              (std::vector{Kind::Stop, Kind::Stop, Kind::Stop, Kind::Play}));
    const auto played = sounds.played();
    ASSERT_EQ(played.size(), 1u);
    EXPECT_EQ(played[0]->sampleRate, 44100);
    EXPECT_EQ(played[0]->channels, 1);
    EXPECT_EQ(played[0]->samples, builtChimeSamples(QStringLiteral("pinpon.wav")));
    EXPECT_FALSE(reportedError);
}

namespace {

struct RestartCase {
    const char* name;
    const char* first;
    const char* second;
};

class ChimeAfterChime : public ChimePlayer, public testing::WithParamInterface<RestartCase> {};

} // namespace

TEST_P(ChimeAfterChime, StopsTheEarlierChimeAndPlaysItsOwnFromTheStart) {
    const QString first = QString::fromLatin1(GetParam().first);
    const QString second = QString::fromLatin1(GetParam().second);
    playChime(control(), first);
    playChime(control(), second);

    ASSERT_TRUE(sounds.waitForEvents(2 * eventsOfAChime));
    EXPECT_EQ(kindsOf(sounds.events()),
              (std::vector{Kind::Stop, Kind::Stop, Kind::Stop, Kind::Play, Kind::Stop, Kind::Stop,
                           Kind::Stop, Kind::Play}))
        << "the earlier chime is stopped before the later one plays";
    const auto played = sounds.played();
    ASSERT_EQ(played.size(), 2u);
    EXPECT_EQ(played[1]->samples, builtChimeSamples(second))
        << "the whole of it, from its first sample";
    EXPECT_EQ(assignmentsOf(control()), chimeSequence(first) + chimeSequence(second));
}

INSTANTIATE_TEST_SUITE_P(Restart, ChimeAfterChime,
                         testing::Values(RestartCase{"SameChime", "pinpon.wav", "pinpon.wav"},
                                         RestartCase{"OtherChime", "pinpon.wav", "endpinpon.wav"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ChimePlayer, AChimeStartedJustBeforeItsWindowIsUnloadedPlaysOn) {
    playChime(control(), QStringLiteral("pinpon.wav"));
    form().Unload();
    ASSERT_TRUE(sounds.waitForEvents(eventsOfAChime));
    QTest::qWait(100);
    EXPECT_EQ(kindsOf(sounds.events()),
              (std::vector{Kind::Stop, Kind::Stop, Kind::Stop, Kind::Play}))
        << "nothing stops it when the window goes";

    form().Load();
    control().setCommand(QStringLiteral("Sound"));
    playChime(control(), QStringLiteral("endpinpon.wav"));
    ASSERT_TRUE(sounds.waitForEvents(2 * eventsOfAChime));
    const auto played = sounds.played();
    ASSERT_EQ(played.size(), 2u) << "the file went with the window: a bare Sound plays nothing";
    EXPECT_EQ(played[1]->samples, builtChimeSamples(QStringLiteral("endpinpon.wav")));
}

// However long the output takes, the learner's clicks are not held up: a 10 ms timer on the
// user-interface thread keeps ticking through a burst of chimes into an output that never
// answers.
TEST_F(ChimePlayer, NoCommandWaitsForAnOutputThatNeverAnswers) {
    sounds.hang();
    QElapsedTimer clock;
    clock.start();
    qint64 last = 0, longestGap = 0;
    QTimer ticks;
    ticks.setTimerType(Qt::PreciseTimer);
    QObject::connect(&ticks, &QTimer::timeout, [&] {
        longestGap = std::max(longestGap, clock.elapsed() - last);
        last = clock.elapsed();
    });
    ticks.start(10);
    int chimes = 0;
    QTimer burst;
    QObject::connect(&burst, &QTimer::timeout, [&] {
        playChime(control(),
                  chimes % 2 ? QStringLiteral("endpinpon.wav") : QStringLiteral("pinpon.wav"));
        ++chimes;
    });
    burst.start(25);
    QTest::qWait(1000);
    burst.stop();
    ticks.stop();

    EXPECT_GE(chimes, 10);
    // A thread that waited on the stuck output would miss every tick to the end; the bound
    // leaves room for a loaded machine's scheduling.
    EXPECT_LT(longestGap, 500) << "milliseconds without a tick on the user-interface thread";
    EXPECT_EQ(sounds.events().size(), 1u) << "the output is still stuck in its first call";
    sounds.release();
    EXPECT_TRUE(sounds.waitForEvents(eventsOfAChime * chimes))
        << "every command is carried out once the output answers again";
}

// What cannot be played says why on standard error: once, however often it is chimed.
TEST_F(ChimePlayer, SaysOnceWhyAFileIsNotPlayed) {
    QFile::remove(QStringLiteral("pinpon.wav"));
    QFile bad(QStringLiteral("pinpon.wav"));
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    bad.write(QByteArray("RIFF\x04\x00\x00\x00WAVE", 12));
    bad.close();
    const QString path = QFileInfo(bad).absoluteFilePath();
    QTemporaryFile caught;
    ASSERT_TRUE(caught.open());
    const int standardError = ::dup(STDERR_FILENO);
    ::dup2(caught.handle(), STDERR_FILENO);
    for (int i = 0; i < 3; ++i)
        playChime(control(), QStringLiteral("pinpon.wav"));
    playChime(control(), QStringLiteral("endpinpon.wav"));
    const bool done = sounds.waitForEvents(4 * eventsOfAChime - 3);
    ::dup2(standardError, STDERR_FILENO);
    ::close(standardError);
    ASSERT_TRUE(done);

    caught.seek(0);
    const QStringList lines =
        QString::fromLocal8Bit(caught.readAll()).split(u'\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 1) << lines.join(u'\n').toStdString();
    EXPECT_TRUE(lines[0].startsWith(QCoreApplication::applicationName() + QStringLiteral(": ")))
        << "headed by the program's name: " << lines[0].toStdString();
    EXPECT_TRUE(lines[0].contains(path)) << lines[0].toStdString();
    EXPECT_TRUE(lines[0].contains(QStringLiteral("not played: "))) << lines[0].toStdString();
    EXPECT_EQ(sounds.played().size(), 1u) << "only the good chime after it";
}

// A file on which libsndfile 1.2.0 loops for ever, found by the fuzzer: a LIST chunk whose entry
// claims a size of -8. It is refused before it is decoded (and were it not, the decoding's time
// limit would give it up); its chimes are silent, and the next chime plays.
TEST_F(ChimePlayer, AFileOnWhichTheDecoderLoopsCostsOnlyItsOwnChimes) {
    const QByteArray endless = QByteArray::fromBase64(
        "UklGRkoAAABXQVZFZm12IBAAAAABAAEARKwAAIhYAQACABAATElTVBQAAABJTkZPv7G+svj///9waW5wf24AAJ9h"
        "dGGA0WLC17XErGCfITk2SiUpTw==");
    QFile::remove(QStringLiteral("pinpon.wav"));
    QFile file(QStringLiteral("pinpon.wav"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(endless);
    file.close();
    playChime(control(), QStringLiteral("pinpon.wav"));
    playChime(control(), QStringLiteral("endpinpon.wav"));
    playChime(control(), QStringLiteral("pinpon.wav"));
    playChime(control(), QStringLiteral("endpinpon.wav"));

    ASSERT_TRUE(sounds.waitForEvents(4 * eventsOfAChime - 2));
    const auto played = sounds.played();
    ASSERT_EQ(played.size(), 2u);
    EXPECT_EQ(played[0]->samples, builtChimeSamples(QStringLiteral("endpinpon.wav")));
    EXPECT_EQ(played[1]->samples, builtChimeSamples(QStringLiteral("endpinpon.wav")));
}

// The real output against a server that takes the connection and never answers, as a stopped
// PulseAudio does: a chime into it returns at once, and ending the sound thread does not wait
// for the server.
TEST(ChimeOutput, EndingWhileTheServerNeverAnswersDoesNotWaitForIt) {
    const QTemporaryDir folder;
    const QByteArray socketPath = QFile::encodeName(folder.path()) + "/native";
    const int listener = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    ASSERT_GE(listener, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, socketPath.constData(), sizeof address.sun_path - 1);
    ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ASSERT_EQ(::listen(listener, 8), 0);
    const QByteArray previous = qgetenv("PULSE_SERVER");
    qputenv("PULSE_SERVER", "unix:" + socketPath);

    QElapsedTimer clock;
    auto sounds =
        std::make_unique<audio::SoundThread>(QCoreApplication::applicationName().toStdString());
    sounds->open(QFile::encodeName(builtChimePath(QStringLiteral("pinpon.wav"))).toStdString(), {});
    sounds->sound();
    // The chime asks the server once its file is decoded, which a loaded machine may take
    // seconds to do: the server's socket then holds the waiting connection.
    const bool connected = QTest::qWaitFor(
        [listener] {
            pollfd waiting{listener, POLLIN, 0};
            return ::poll(&waiting, 1, 0) > 0;
        },
        30'000);
    clock.start();
    sounds.reset();
    const qint64 ending = clock.elapsed();

    if (previous.isNull())
        qunsetenv("PULSE_SERVER");
    else
        qputenv("PULSE_SERVER", previous);
    EXPECT_TRUE(connected) << "the chime did not connect to the server";
    const int asked = ::accept4(listener, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
    EXPECT_GE(asked, 0) << "the chime connected to the server";
    if (asked >= 0)
        ::close(asked);
    ::close(listener);
    EXPECT_LT(ending, 1000) << "milliseconds to end the sound thread";
}

// A file whose decoding failed for a reason outside it (here, no decoder to start) is decoded
// again at the next chime. One that the decoding refused is not decoded again at every chime
// while it stays unchanged, and is tried again a minute later: by the sound thread's clock,
// which the test moves on instead of waiting.
TEST(ChimeRetry, AFailedDecoderAtTheNextChimeARefusedUnchangedFileAfterAMinute) {
    const SoundRecorder sounds;
    std::atomic<int> secondsMovedOn = 0;
    audio::SoundThread thread(QCoreApplication::applicationName().toStdString(), [&] {
        return audio::SoundThread::Clock::now() + std::chrono::seconds(secondsMovedOn.load());
    });
    const TemporaryCurrentFolder folder;
    ASSERT_TRUE(copyBuiltChime(QStringLiteral("pinpon.wav"), QStringLiteral("pinpon.wav")));
    const std::string where = QFile::encodeName(folder.path()).toStdString();
    const std::string path = where + "/pinpon.wav";
    const auto stops = [&] {
        const auto events = sounds.events();
        return std::count_if(events.begin(), events.end(), [](const SoundRecorder::Event& e) {
            return e.kind == SoundRecorder::Event::Stop;
        });
    };
    // Opens and sounds the file, then stops it, so that the chime is through once the stop is.
    const auto chimePlays = [&] {
        const std::size_t played = sounds.played().size();
        const auto stopped = stops();
        thread.open("pinpon.wav", {where});
        thread.sound();
        thread.stop();
        EXPECT_TRUE(QTest::qWaitFor([&] { return stops() > stopped; }, 30'000));
        return sounds.played().size() > played;
    };

    audio::setDecoderProgram("/nonexistent/porutemika-decoder");
    EXPECT_FALSE(chimePlays()) << "no decoder to start";
    useBuiltSoundHelpers();
    EXPECT_TRUE(chimePlays()) << "not decoded again at the next chime";

    // The stand-in refuses the file once, and decodes it as the real decoder does afterwards.
    QFile once(QStringLiteral("pinpon.wav.once"));
    ASSERT_TRUE(once.open(QIODevice::WriteOnly));
    once.write("refuse\n");
    once.close();
    audio::setDecoderProgram(MISBEHAVING_DECODER);
    // Another modification time: the sound decoded before is not taken for this one.
    const timespec times[2] = {{0, UTIME_OMIT}, {1'000'000, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
    EXPECT_FALSE(chimePlays()) << "not refused";
    EXPECT_FALSE(chimePlays()) << "decoded again at once";
    secondsMovedOn = 59;
    EXPECT_FALSE(chimePlays()) << "decoded again before the minute was out";
    secondsMovedOn = 61;
    ASSERT_TRUE(chimePlays()) << "not tried again a minute later";
    EXPECT_EQ(sounds.played().back()->samples, builtChimeSamples(QStringLiteral("pinpon.wav")));
    EXPECT_TRUE(chimePlays()) << "the decoded sound kept";
}

// The generated files, read field by field as a canonical 16-bit PCM mono WAV file.
namespace {

class WaveBytes {
  public:
    explicit WaveBytes(const QString& path) {
        QFile file(path);
        if (file.open(QIODevice::ReadOnly))
            bytes_ = file.readAll();
    }
    qsizetype size() const { return bytes_.size(); }
    QByteArray tag(qsizetype at) const { return bytes_.mid(at, 4); }
    std::uint32_t u32(qsizetype at) const { return u16(at) | std::uint32_t(u16(at + 2)) << 16; }
    std::uint16_t u16(qsizetype at) const {
        return std::uint8_t(bytes_[at]) | std::uint16_t(std::uint8_t(bytes_[at + 1]) << 8);
    }
    int sampleCount() const { return int((size() - headerBytes) / 2); }
    int sample(int i) const { return std::int16_t(u16(headerBytes + 2 * qsizetype(i))); }

    // The frequency of the loudest partial, near enough, from the zero crossings in a window.
    double pitchBetween(double fromSeconds, double toSeconds) const {
        const int from = int(fromSeconds * rate), to = int(toSeconds * rate);
        int crossings = 0;
        for (int i = from + 1; i < to; ++i)
            crossings += (sample(i - 1) < 0) != (sample(i) < 0);
        return crossings / 2.0 / (toSeconds - fromSeconds);
    }

    static constexpr qsizetype headerBytes = 44;
    static constexpr int rate = 44100;

  private:
    QByteArray bytes_;
};

struct ChimeFileCase {
    const char* name;
    double longestSeconds;
};

class GeneratedChime : public testing::TestWithParam<ChimeFileCase> {};

} // namespace

TEST_P(GeneratedChime, IsA16BitPcmMonoWaveOfConsistentSize) {
    const WaveBytes wave(builtChimePath(QString::fromLatin1(GetParam().name)));
    ASSERT_GT(wave.size(), WaveBytes::headerBytes);
    EXPECT_EQ(wave.tag(0), "RIFF");
    EXPECT_EQ(wave.u32(4), wave.size() - 8);
    EXPECT_EQ(wave.tag(8), "WAVE");
    EXPECT_EQ(wave.tag(12), "fmt ");
    EXPECT_EQ(wave.u32(16), 16u);
    EXPECT_EQ(wave.u16(20), 1) << "PCM";
    EXPECT_EQ(wave.u16(22), 1) << "mono";
    EXPECT_EQ(wave.u32(24), 44100u);
    EXPECT_EQ(wave.u32(28), 44100u * 2);
    EXPECT_EQ(wave.u16(32), 2);
    EXPECT_EQ(wave.u16(34), 16);
    EXPECT_EQ(wave.tag(36), "data");
    EXPECT_EQ(wave.u32(40), wave.size() - WaveBytes::headerBytes);
    EXPECT_LT(wave.sampleCount(), GetParam().longestSeconds * WaveBytes::rate);
}

TEST_P(GeneratedChime, FallsInPitchAndStartsAndEndsInSilenceWithoutClipping) {
    const WaveBytes wave(builtChimePath(QString::fromLatin1(GetParam().name)));
    ASSERT_GT(wave.sampleCount(), WaveBytes::rate / 2);
    int peak = 0;
    for (int i = 0; i < wave.sampleCount(); ++i)
        peak = std::max(peak, std::abs(wave.sample(i)));
    EXPECT_GT(peak, 32767 / 4) << "clearly audible";
    EXPECT_LT(peak, 32767 * 9 / 10) << "headroom, no clipping";
    EXPECT_LE(std::abs(wave.sample(0)), 100) << "no click at the start";
    EXPECT_LE(std::abs(wave.sample(wave.sampleCount() - 1)), 100) << "no click at the end";
    const double seconds = double(wave.sampleCount()) / WaveBytes::rate;
    EXPECT_GT(wave.pitchBetween(0.02, 0.2), 1.1 * wave.pitchBetween(seconds - 0.4, seconds - 0.1))
        << "the chime ends lower than it begins";
}

INSTANTIATE_TEST_SUITE_P(Files, GeneratedChime,
                         testing::Values(ChimeFileCase{"pinpon.wav", 1.0},
                                         ChimeFileCase{"endpinpon.wav", 4.0}),
                         [](const auto& info) {
                             return info.index == 0 ? std::string("pinpon") : "endpinpon";
                         });
