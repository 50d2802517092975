// The chimes on a real sound server: a PulseAudio daemon of the test's own with a null sink,
// whose monitor is recorded and compared with the chime files. Each chime plays whole; a
// server that hangs holds up neither the windows nor a run, and one that comes back, or comes
// only after the first chime, is used by the next chime.
#include "support/CaseNames.h"
#include "support/Chimes.h"
#include "support/ProgramFixture.h"
#include "support/SoundServerStart.h"
#include "support/TemporaryCurrentFolder.h"

#include "experiment/Module1.h"
#include "help/Form4.h"
#include "sound/Chime.h"
#include "soundserver/MonitorRecording.h"
#include "soundserver/PrivateSoundServer.h"
#include "soundserver/SoundMatch.h"

#include <QDeadlineTimer>
#include <QProcess>
#include <QTimer>
#include <atomic>
#include <chrono>
#include <functional>
#include <optional>
#include <thread>

using soundserver::PrivateSoundServer;
using soundserver::waitFor;

namespace {

constexpr int rate = PrivateSoundServer::rate;
constexpr int generously = 10000; // milliseconds

// One server for the whole process, on one socket path, so that the program's sound output
// meets the same server again after a restart. It is made before the first test, and with it
// the address every sound client of the process uses.
PrivateSoundServer* server = nullptr;

class SoundServerEnvironment : public testing::Environment {
  public:
    void SetUp() override { server = &server_.emplace(); }
    void TearDown() override {
        server = nullptr;
        server_.reset();
    }

  private:
    std::optional<PrivateSoundServer> server_;
};

[[maybe_unused]] testing::Environment* const environment =
    testing::AddGlobalTestEnvironment(new SoundServerEnvironment);

// Records the monitor while `sound` plays: from once the sink has been quiet for 200 ms (what
// an earlier sound left behind is over), until the recording holds the file's whole length
// after the sound's onset and a little more, or ten seconds have passed. Returns the recording
// from the moment `sound` was called.
std::vector<float> recordWhile(const std::function<void()>& sound, const std::vector<float>& file) {
    soundserver::MonitorRecording recording(*server);
    if (!recording.start()) {
        ADD_FAILURE() << "the monitor could not be recorded";
        return {};
    }
    const auto quiet = static_cast<std::size_t>(rate / 5);
    waitFor([&] { return recording.quietFor(quiet); }, generously);
    const std::size_t from = recording.sampleCount();
    sound();
    waitFor(
        [&] {
            const auto samples = recording.samples(from);
            const auto start = soundserver::onset(samples);
            return start && samples.size() >= *start + file.size() + quiet;
        },
        generously);
    return recording.samples(from);
}

// The recording holds the whole file from its first sample to its last, at its own level and
// with nothing else in it, then silence.
void expectWholeSound(const std::vector<float>& recording, const std::vector<float>& file) {
    ASSERT_FALSE(file.empty());
    const soundserver::SoundMatch match = soundserver::matchSound(recording, file, rate);
    ASSERT_TRUE(match.found) << "nothing was heard; the server said:\n"
                             << server->log().toStdString();
    SCOPED_TRACE(testing::Message()
                 << "onset at recorded sample " << match.offset << ", gain " << match.gain
                 << ", residual " << match.residual << ", last 100 ms: energy " << match.tailEnergy
                 << ", residual " << match.tailResidual << "; peak after the end "
                 << match.silenceAfterPeak);
    EXPECT_TRUE(match.covered) << "the recording ends before the sound does";
    EXPECT_NEAR(match.gain, 1.0, 0.01);
    EXPECT_LT(match.residual, 1e-4);
    EXPECT_GT(match.tailEnergy, 0.9) << "the sound's last 100 ms are missing";
    EXPECT_LT(match.tailResidual, 1e-3);
    EXPECT_LT(match.silenceAfterPeak, 1e-3) << "something sounds after the end";
}

// The longest wait between two ticks of a 10 ms timer on this thread while it runs: how long
// the user-interface thread was kept from answering. A thread of its own watches the ticks: when
// they have stopped for five seconds it calls `unstick`, so that a thread frozen on the server
// ends as this test's failure instead of its timeout.
class TickGaps {
  public:
    explicit TickGaps(const std::function<void()>& unstick)
        : watcher_([this, unstick] {
              while (!done_) {
                  std::this_thread::sleep_for(std::chrono::milliseconds(100));
                  if (Clock::now() - Clock::time_point(Clock::duration(last_)) >
                      std::chrono::seconds(5))
                      unstick();
              }
          }) {
        timer_.setTimerType(Qt::PreciseTimer);
        QObject::connect(&timer_, &QTimer::timeout, &timer_, [this] { note(); });
        timer_.start(10);
    }
    ~TickGaps() {
        done_ = true;
        watcher_.join();
    }
    TickGaps(const TickGaps&) = delete;
    TickGaps& operator=(const TickGaps&) = delete;

    double longestMs() {
        note();
        return longest_.count();
    }

  private:
    using Clock = std::chrono::steady_clock;
    void note() {
        const auto now = Clock::now();
        longest_ = std::max<std::chrono::duration<double, std::milli>>(
            longest_, now - Clock::time_point(Clock::duration(last_)));
        last_ = now.time_since_epoch().count();
    }
    QTimer timer_;
    std::atomic<Clock::rep> last_ = Clock::now().time_since_epoch().count();
    std::chrono::duration<double, std::milli> longest_{0};
    std::atomic<bool> done_ = false;
    std::thread watcher_;
};

// Lets the event loop run for a while, as the program's own would.
void runFor(int milliseconds) {
    waitFor([] { return false; }, milliseconds);
}

class SoundServer : public ProgramFixture {
  protected:
    void SetUp() override {
        ProgramFixture::SetUp();
        ASSERT_TRUE(copyBuiltChimes());
        if (!server->running())
            startSoundServerOrSkip(*server);
    }
    void TearDown() override {
        server->resume();
        ProgramFixture::TearDown();
    }

    void playChime(const QString& file) { sound::playChime(form().MMControl1, file); }
    std::vector<float> chimeFile(const QString& file) {
        return soundserver::readSoundFile(folder.path() + u'/' + file);
    }
    void expectChimeHeardWhole(const QString& file) {
        const auto samples = chimeFile(file);
        expectWholeSound(recordWhile([&] { playChime(file); }, samples), samples);
    }

    TemporaryCurrentFolder folder;
};

using ::PrintTo; // the table's cases by their names

enum class Player { Paplay, MediaControl };

struct ChimeCase {
    const char* name;
    const char* file;
    Player player;
};

class WholeChime : public SoundServer, public testing::WithParamInterface<ChimeCase> {};

} // namespace

// The recording is checked first with the server's own player, then the program's chimes go
// through it.
TEST_P(WholeChime, TheRecordingMatchesTheFileToItsLastSample) {
    const QString file = QString::fromLatin1(GetParam().file);
    const auto samples = chimeFile(file);
    QProcess paplay;
    const auto recording = recordWhile(
        [&] {
            if (GetParam().player == Player::MediaControl)
                playChime(file);
            else
                paplay.start(QStringLiteral("paplay"),
                             {QStringLiteral("--server=") + server->address(), file});
        },
        samples);
    expectWholeSound(recording, samples);
    paplay.waitForFinished(generously);
}

INSTANTIATE_TEST_SUITE_P(
    Chimes, WholeChime,
    testing::Values(ChimeCase{"PinponByPaplay", "pinpon.wav", Player::Paplay},
                    ChimeCase{"EndpinponByPaplay", "endpinpon.wav", Player::Paplay},
                    ChimeCase{"PinponByTheMediaControl", "pinpon.wav", Player::MediaControl},
                    ChimeCase{"EndpinponByTheMediaControl", "endpinpon.wav", Player::MediaControl}),
    [](const auto& info) { return std::string(info.param.name); });

namespace {

enum class Return { Resumed, Restarted };

struct ReturnCase {
    const char* name;
    Return way;
};

class HungServer : public SoundServer, public testing::WithParamInterface<ReturnCase> {
  protected:
    // The help button and the help window's close, again and again: a chime at every turn.
    void helpBackAndForth(int milliseconds) {
        const QDeadlineTimer deadline(milliseconds);
        while (!deadline.hasExpired()) {
            click(form().Command7);
            runFor(100);
            click(helpWindow().Command1);
            runFor(100);
        }
    }
    // A run of two seconds on the real pacing timer, started and stopped by their buttons, with
    // a chime through the media control every quarter second (no button offers one during a
    // run).
    struct Pace {
        int trials;
        int designed; // one trial every 10 ms
    };
    Pace runTwoSecondsWithChimes() {
        scripted.draws().push(std::vector<float>(4000, 0.25f));
        forms::Timer::holdTicks(false);
        const auto start = std::chrono::steady_clock::now();
        click(form().Command1);
        for (int quarter = 0; quarter < 8; ++quarter) {
            playChime(QStringLiteral("pinpon.wav"));
            runFor(250);
        }
        click(form().Command3);
        forms::Timer::holdTicks(true);
        const std::chrono::duration<double, std::milli> ran =
            std::chrono::steady_clock::now() - start;
        using namespace Module1;
        return {kaisuu1.value() + kaisuu2.value() + kaisuu3.value() + kaisuu4.value(),
                static_cast<int>(ran.count() / 10)};
    }
};

} // namespace

TEST_P(HungServer, KeepsTheWindowsAnsweringAndARunAtItsPaceThenTheNextChimeIsHeard) {
    const auto pinpon = chimeFile(QStringLiteral("pinpon.wav"));
    {
        soundserver::MonitorRecording recording(*server);
        ASSERT_TRUE(recording.start());
        playChime(QStringLiteral("pinpon.wav"));
        ASSERT_TRUE(waitFor([&] { return soundserver::onset(recording.samples()).has_value(); },
                            generously))
            << "the chime did not start";
    }
    server->suspend();

    TickGaps gaps([] { server->resume(); });
    const Pace pace = runTwoSecondsWithChimes();
    click(form().Command5); // initialize, with its chime
    helpBackAndForth(1000);
    EXPECT_LE(gaps.longestMs(), 100) << "the user-interface thread stopped answering";
    EXPECT_GE(pace.trials, pace.designed / 2)
        << "the run fell behind its pace: " << pace.trials << " trials of " << pace.designed;

    if (GetParam().way == Return::Resumed) {
        server->resume();
    } else {
        server->kill();
        ASSERT_EQ(server->start(), QString());
    }
    expectChimeHeardWhole(QStringLiteral("pinpon.wav"));
}

INSTANTIATE_TEST_SUITE_P(Then, HungServer,
                         testing::Values(ReturnCase{"Resumed", Return::Resumed},
                                         ReturnCase{"Restarted", Return::Restarted}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SoundServer, OneStartedOnlyAfterTheFirstChimeIsUsedByTheNext) {
    server->kill();
    playChime(QStringLiteral("pinpon.wav"));
    runFor(1000); // the silent chime's time
    ASSERT_EQ(server->start(), QString());
    expectChimeHeardWhole(QStringLiteral("pinpon.wav"));
}
