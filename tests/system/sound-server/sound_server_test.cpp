// The chimes on a real sound server: a PulseAudio daemon of the test's own with a null sink,
// whose monitor is recorded and compared with the chime files. Each chime plays whole; a
// server that hangs holds up neither the windows nor a run, and one that comes back, or comes
// only after the first chime, is used by the next chime.
#include "program/support/ProgramFixture.h"
#include "support/CaseNames.h"
#include "support/Chimes.h"
#include "support/TemporaryCurrentFolder.h"
#include "support/WaveFiles.h"
#include "system/sound-server/SoundServerRecording.h"
#include "system/sound-server/SoundServerStart.h"

#include "audio/DecoderProcess.h"
#include "experiment/Chime.h"
#include "experiment/Module1.h"
#include "help/Form4.h"
#include "soundserver/MonitorRecording.h"
#include "soundserver/PrivateSoundServer.h"
#include "soundserver/SoundMatch.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTimer>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <functional>
#include <linux/capability.h>
#include <optional>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

using soundserver::PrivateSoundServer;
using soundserver::waitFor;

namespace {

constexpr int rate = PrivateSoundServer::rate;
constexpr int generously = 20000; // milliseconds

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

// The recording holds the whole file from its first sample to its last, at its own level and
// with nothing else in it, then silence; all but the first `unheardStart` samples, if given.
void expectWholeSound(const std::vector<float>& recording, const std::vector<float>& file,
                      std::size_t unheardStart = 0) {
    ASSERT_FALSE(file.empty());
    const soundserver::SoundMatch match =
        soundserver::matchSound(recording, file, rate, unheardStart);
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

// How long this thread has waited, ready to run, for a processor: the loaded machine's share of
// any gap, not the program's. Zero where the kernel does not keep the figure.
std::chrono::duration<double, std::milli> waitedForProcessor() {
    std::ifstream schedstat("/proc/thread-self/schedstat");
    unsigned long long ranNs = 0;
    unsigned long long waitedNs = 0;
    schedstat >> ranNs >> waitedNs;
    return std::chrono::duration<double, std::milli>(static_cast<double>(waitedNs) / 1e6);
}

// How long the user-interface thread was kept from answering: the longest wait between two
// ticks of a 10 ms timer on it, less what it spent meanwhile ready to run but waiting for a
// processor. A thread that waits on something (which misses every tick for seconds) is not ready
// to run, so all of its wait counts; a thread that is merely slow to be given a processor on a
// loaded machine, however slow, is not counted against. A watcher thread also watches the ticks:
// when they have stopped for five seconds it calls `unstick`, so that a thread frozen on the
// server ends as this test's failure instead of its timeout.
class TickGaps {
  public:
    explicit TickGaps(const std::function<void()>& unstick)
        : watcher_([this, unstick] {
              while (!done_) {
                  std::this_thread::sleep_for(period);
                  if (Clock::now() - Clock::time_point(Clock::duration(last_)) >
                      std::chrono::seconds(5))
                      unstick();
              }
          }) {
        timer_.setTimerType(Qt::PreciseTimer);
        QObject::connect(&timer_, &QTimer::timeout, &timer_, [this] { note(); });
        timer_.start(period);
    }
    ~TickGaps() {
        done_ = true;
        watcher_.join();
    }
    TickGaps(const TickGaps&) = delete;
    TickGaps& operator=(const TickGaps&) = delete;

    testing::AssertionResult answeredWithinMs(double bound) {
        note();
        if (longest_.count() <= bound)
            return testing::AssertionSuccess();
        return testing::AssertionFailure()
               << "the user-interface thread stopped answering for " << longestWall_.count()
               << " ms, of which it waited " << (longestWall_ - longest_).count()
               << " ms for a processor";
    }

  private:
    using Clock = std::chrono::steady_clock;
    using Milliseconds = std::chrono::duration<double, std::milli>;
    static constexpr std::chrono::milliseconds period{10};
    void note() {
        const auto now = Clock::now();
        const Milliseconds waited = waitedForProcessor();
        const Milliseconds wall = now - Clock::time_point(Clock::duration(last_));
        const Milliseconds gap = wall - (waited - waited_);
        if (gap > longest_) {
            longest_ = gap;
            longestWall_ = wall;
        }
        last_ = now.time_since_epoch().count();
        waited_ = waited;
    }
    QTimer timer_;
    std::atomic<Clock::rep> last_ = Clock::now().time_since_epoch().count();
    Milliseconds waited_ = waitedForProcessor();
    Milliseconds longest_{0};
    Milliseconds longestWall_{0};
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

    void playChime(const QString& file) { ::playChime(form().MMControl1, file); }
    std::vector<float> chimeFile(const QString& file) {
        return soundserver::readSoundFile(folder.path() + u'/' + file);
    }
    void expectChimeHeardWhole(const QString& file) {
        const auto samples = chimeFile(file);
        expectWholeSound(recordWhile(
                             *server, [&] { playChime(file); }, samples),
                         samples);
    }

    TemporaryCurrentFolder folder;
};

using ::PrintTo; // the table's cases by their names

enum class Player { Paplay, MediaControl };

struct ChimeCase {
    const char* name;
    const char* file;
    Player player;
    const char* sink; // made the server's default sink for the case
};

// On the sink that rewinds, the start of each chime is rendered again over what the sink had
// rendered ahead, and its monitor's recorder keeps up to one fragment (MonitorRecording) of the
// first rendering: the recording may lack the chime's first 10 ms, paplay's too. Twice that.
constexpr std::size_t rewoundStart = rate / 50;

class WholeChime : public SoundServer, public testing::WithParamInterface<ChimeCase> {
  protected:
    void SetUp() override {
        SoundServer::SetUp();
        if (!IsSkipped() && !HasFatalFailure()) {
            ASSERT_TRUE(server->setDefaultSink(QString::fromLatin1(GetParam().sink)));
        }
    }
    void TearDown() override {
        if (server->running())
            server->setDefaultSink(QString::fromLatin1(PrivateSoundServer::sink));
        SoundServer::TearDown();
    }
};

} // namespace

// The recording is checked first with the server's own player, then the program's chimes go
// through it. Each chime of a series plays whole, the next one replacing the last one's stream.
TEST_P(WholeChime, EachOfASeriesMatchesTheFileToItsLastSample) {
    const QString file = QString::fromLatin1(GetParam().file);
    const auto samples = chimeFile(file);
    const bool rewinds = std::strcmp(GetParam().sink, PrivateSoundServer::rewindingSink) == 0;
    for (int chime = 1; chime <= 3; ++chime) {
        SCOPED_TRACE(testing::Message() << "chime " << chime);
        QProcess paplay;
        const auto recording = recordWhile(
            *server,
            [&] {
                if (GetParam().player == Player::MediaControl)
                    playChime(file);
                else
                    paplay.start(QStringLiteral("paplay"),
                                 {QStringLiteral("--server=") + server->address(), file});
            },
            samples, GetParam().sink);
        expectWholeSound(recording, samples, rewinds ? rewoundStart : 0);
        paplay.waitForFinished(generously);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Chimes, WholeChime,
    testing::Values(
        ChimeCase{"PinponByPaplay", "pinpon.wav", Player::Paplay, PrivateSoundServer::sink},
        ChimeCase{"EndpinponByPaplay", "endpinpon.wav", Player::Paplay, PrivateSoundServer::sink},
        ChimeCase{"PinponByTheMediaControl", "pinpon.wav", Player::MediaControl,
                  PrivateSoundServer::sink},
        ChimeCase{"EndpinponByTheMediaControl", "endpinpon.wav", Player::MediaControl,
                  PrivateSoundServer::sink},
        ChimeCase{"PinponByPaplayOnASinkThatRewinds", "pinpon.wav", Player::Paplay,
                  PrivateSoundServer::rewindingSink},
        ChimeCase{"EndpinponByPaplayOnASinkThatRewinds", "endpinpon.wav", Player::Paplay,
                  PrivateSoundServer::rewindingSink},
        ChimeCase{"PinponByTheMediaControlOnASinkThatRewinds", "pinpon.wav", Player::MediaControl,
                  PrivateSoundServer::rewindingSink},
        ChimeCase{"EndpinponByTheMediaControlOnASinkThatRewinds", "endpinpon.wav",
                  Player::MediaControl, PrivateSoundServer::rewindingSink}),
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
    EXPECT_TRUE(gaps.answeredWithinMs(100));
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

// What a chime file that cannot be decoded costs: its own chimes and nothing else. Each case
// puts a pinpon.wav in the current folder and chimes it with the window's timer running: the
// window answers throughout, nothing is left busy afterwards, the file's sound plays if it has
// one, and the next chime plays whole.
namespace {

// Lookups of paths in this folder take two seconds, as on a slow network or FUSE mount.
std::atomic<const char*> slowFolder = nullptr;
constexpr auto slowLookup = std::chrono::seconds(2);

} // namespace

// The program's own lookups in the test's process go through here.
extern "C" int lstat(const char* path, struct stat* status) {
    const char* slow = slowFolder;
    if (slow && std::strncmp(path, slow, std::strlen(slow)) == 0)
        std::this_thread::sleep_for(slowLookup);
    return ::fstatat(AT_FDCWD, path, status, AT_SYMLINK_NOFOLLOW);
}

namespace {

// The decoder processes of the program that are still there.
std::vector<pid_t> decoders() {
    std::vector<pid_t> left;
    const QString parent = QString::number(::getpid());
    for (const QFileInfo& process : QDir(QStringLiteral("/proc")).entryInfoList(QDir::Dirs)) {
        QFile status(process.filePath() + QStringLiteral("/status"));
        if (!status.open(QIODevice::ReadOnly))
            continue;
        const QString text = QString::fromUtf8(status.readAll());
        const bool ours = text.contains(QStringLiteral("\nPPid:\t") + parent + u'\n');
        if (ours && (text.startsWith(QStringLiteral("Name:\tporutemika-dec")) ||
                     text.startsWith(QStringLiteral("Name:\tmisbehaving_dec"))))
            left.push_back(process.fileName().toInt());
    }
    return left;
}

int decodersLeft() {
    return static_cast<int>(decoders().size());
}

double cpuMs() {
    rusage used{};
    ::getrusage(RUSAGE_SELF, &used);
    return (used.ru_utime.tv_sec + used.ru_stime.tv_sec) * 1000.0 +
           (used.ru_utime.tv_usec + used.ru_stime.tv_usec) / 1000.0;
}

// No decoder is left, and over two seconds the program uses next to no time.
void expectNothingLeftBusy() {
    EXPECT_TRUE(waitFor([] { return decodersLeft() == 0; }, generously))
        << decodersLeft() << " decoder processes are left";
    const double before = cpuMs();
    runFor(2000);
    EXPECT_LT(cpuMs() - before, 200) << "milliseconds of CPU in two idle seconds";
}

enum class Decoder { Real, Misbehaving };

struct DecodingCase {
    const char* name;
    // The file: one of the regression corpus, the first line a misbehaving decoder obeys, or a
    // tone of so many channels and frames.
    const char* corpusFile = nullptr;
    const char* misbehaviour = nullptr;
    int channels = 0;
    int frames = 0;
    int chimes = 1;
    bool slowLookups = false;
    // The decoder is killed at its time limit, which the case shortens to be through soon.
    bool reachesTheLimit = false;
};

constexpr std::chrono::milliseconds shortLimit{500};

QByteArray contentOf(const DecodingCase& c) {
    if (c.corpusFile) {
        QFile file(QStringLiteral(REGRESSION_CORPUS "/") + QString::fromLatin1(c.corpusFile));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    if (c.misbehaviour)
        return QByteArray(c.misbehaviour) + '\n';
    return wave::toneFile({wave::Encoding::Pcm16, c.channels, rate}, c.frames);
}

// What a tone file of one channel, or of more than a standard layout has, sounds like at the
// sink: every frame's channels mixed to one.
std::vector<float> heardOf(const DecodingCase& c) {
    const wave::Format format{wave::Encoding::Pcm16, c.channels, rate};
    const std::vector<float> samples = wave::toneSamples(format, c.frames);
    std::vector<float> mixed;
    for (std::size_t at = 0; at < samples.size(); at += static_cast<std::size_t>(c.channels)) {
        float sum = 0;
        for (int channel = 0; channel < c.channels; ++channel)
            sum += samples[at + static_cast<std::size_t>(channel)];
        mixed.push_back(sum / static_cast<float>(c.channels));
    }
    return mixed;
}

// The most frames of 32 channels of 16-bit sound a file of 16 MiB holds.
constexpr int framesOfSixteenMiB = (16 * 1024 * 1024 - 1024) / (32 * 2);

// What the process writes on its standard error meanwhile: the program's reason for a file it
// does not play.
class StandardErrorCapture {
  public:
    explicit StandardErrorCapture(const QString& path)
        : path_(QFile::encodeName(path)), saved_(::dup(STDERR_FILENO)) {
        const int file = ::open(path_.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        ::dup2(file, STDERR_FILENO);
        ::close(file);
    }
    ~StandardErrorCapture() { restore(); }
    StandardErrorCapture(const StandardErrorCapture&) = delete;
    StandardErrorCapture& operator=(const StandardErrorCapture&) = delete;

    // Ends the capture; what it caught.
    QString caught() {
        restore();
        QFile file(QFile::decodeName(path_));
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }

  private:
    void restore() {
        if (saved_ < 0)
            return;
        ::dup2(saved_, STDERR_FILENO);
        ::close(saved_);
        saved_ = -1;
    }
    QByteArray path_;
    int saved_;
};

class DecodingChime : public SoundServer, public testing::WithParamInterface<DecodingCase> {
  protected:
    void SetUp() override {
        SoundServer::SetUp();
        if (GetParam().misbehaviour)
            audio::setDecoderProgram(MISBEHAVING_DECODER);
        if (GetParam().reachesTheLimit)
            audio::setDecodingLimit(shortLimit);
        QFile::remove(QStringLiteral("pinpon.wav"));
        QFile file(QStringLiteral("pinpon.wav"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(contentOf(GetParam()));
    }
    void TearDown() override {
        slowFolder = nullptr;
        useBuiltSoundHelpers();
        audio::setDecodingLimit({});
        SoundServer::TearDown();
    }
};

const DecodingCase decodingCases[] = {
    {.name = "LoopingOnAnInfoChunkEntryOfSizeMinus8",
     .corpusFile = "info-chunk-entry-of-size-minus-8.wav",
     .reachesTheLimit = true},
    {.name = "LoopingOnAListOfAnotherType",
     .corpusFile = "list-of-another-type.wav",
     .reachesTheLimit = true},
    {.name = "LoopingOnAnAdtlMarkerInsideAnInfoList",
     .corpusFile = "adtl-marker-inside-an-info-list.wav",
     .reachesTheLimit = true},
    {.name = "LoopingOnAListBehindAnEmptyFact",
     .corpusFile = "empty-fact-before-a-list.wav",
     .reachesTheLimit = true},
    {.name = "LoopingOnAnRf64ListEntry",
     .corpusFile = "rf64-list-entry-of-size-minus-8.wav",
     .reachesTheLimit = true},
    {.name = "RefusedListEntryOfSizeMinus8", .corpusFile = "list-entry-of-size-minus-8.wav"},
    {.name = "DecoderSleeping", .misbehaviour = "sleep", .reachesTheLimit = true},
    {.name = "DecoderSpinning", .misbehaviour = "spin", .reachesTheLimit = true},
    {.name = "DecoderCrashing", .misbehaviour = "crash"},
    {.name = "DecoderWritingGarbage", .misbehaviour = "garbage"},
    {.name = "DecoderWritingMoreThanItSays", .misbehaviour = "too much"},
    {.name = "DecoderWritingLessThanItSays", .misbehaviour = "too little"},
    {.name = "DecoderWritingSamplesThatAreNotNumbers", .misbehaviour = "not numbers"},
    {.name = "DecoderClaimingEndlessFrames", .misbehaviour = "a lie"},
    {.name = "SevenChannels", .channels = 7, .frames = rate / 2},
    {.name = "EightChannels", .channels = 8, .frames = rate / 2},
    {.name = "ThirtyTwoChannels", .channels = 32, .frames = rate / 2},
    {.name = "SixteenMiBChimedThreeTimes",
     .channels = 32,
     .frames = framesOfSixteenMiB,
     .chimes = 3},
    {.name = "InASlowFolder", .channels = 1, .frames = rate / 2, .slowLookups = true},
};

} // namespace

// The window's answering is timed while the chimes are decoded, until the file's sound starts,
// or else until the next chime, which goes after them on the sound thread, has played whole with
// nothing of the file before it. A file that sounds is then heard again from what was decoded,
// and the next chime after it.
TEST_P(DecodingChime, PlaysWhatItCanWithTheWindowAnsweringAndNothingLeftBusy) {
    const DecodingCase& c = GetParam();
    const QByteArray folderName = QFile::encodeName(folder.path());
    if (c.slowLookups)
        slowFolder = folderName.constData();
    const auto chimeTheFile = [&] {
        for (int i = 0; i < c.chimes; ++i)
            playChime(QStringLiteral("pinpon.wav"));
    };
    if (c.channels > 0) {
        soundserver::MonitorRecording recording(*server);
        ASSERT_TRUE(recording.start());
        TickGaps gaps([] {});
        chimeTheFile();
        EXPECT_TRUE(waitFor([&] { return soundserver::onset(recording.samples()).has_value(); },
                            generously))
            << "the file never sounded";
        EXPECT_TRUE(gaps.answeredWithinMs(100));
    } else {
        const auto endpinpon = chimeFile(QStringLiteral("endpinpon.wav"));
        StandardErrorCapture said(server->folder() + QStringLiteral("/stderr.txt"));
        TickGaps gaps([] {});
        const auto recording = recordWhile(
            *server,
            [&] {
                chimeTheFile();
                playChime(QStringLiteral("endpinpon.wav"));
            },
            endpinpon);
        EXPECT_TRUE(gaps.answeredWithinMs(100));
        const QString why = said.caught();
        expectWholeSound(recording, endpinpon);
        if (c.reachesTheLimit) {
            EXPECT_TRUE(why.contains(QStringLiteral("did not end within")))
                << "the decoder was not stopped at its limit; the program said: "
                << why.toStdString();
        }
    }
    form().MMControl1.setCommand(QStringLiteral("Stop"));
    expectNothingLeftBusy();
    if (c.channels > 0) {
        const auto heard = heardOf(c);
        expectWholeSound(recordWhile(
                             *server, [&] { playChime(QStringLiteral("pinpon.wav")); }, heard),
                         heard);
        slowFolder = nullptr;
        expectChimeHeardWhole(QStringLiteral("endpinpon.wav"));
    }
}

INSTANTIATE_TEST_SUITE_P(Files, DecodingChime, testing::ValuesIn(decodingCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A file that failed plays once it is put right, at the next chime.
TEST_F(SoundServer, AFileThatFailedPlaysOnceItIsPutRight) {
    QFile::remove(QStringLiteral("pinpon.wav"));
    {
        QFile broken(QStringLiteral("pinpon.wav"));
        ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
        broken.write(QByteArray("RIFF\x04\x00\x00\x00WAVE", 12));
    }
    const auto endpinpon = chimeFile(QStringLiteral("endpinpon.wav"));
    expectWholeSound(recordWhile(
                         *server,
                         [&] {
                             playChime(QStringLiteral("pinpon.wav"));
                             playChime(QStringLiteral("endpinpon.wav"));
                         },
                         endpinpon),
                     endpinpon);
    QFile::remove(QStringLiteral("pinpon.wav"));
    ASSERT_TRUE(copyBuiltChime(QStringLiteral("pinpon.wav"), QStringLiteral("pinpon.wav")));
    expectChimeHeardWhole(QStringLiteral("pinpon.wav"));
}

namespace {

// How a decoder fails without the file being at fault.
enum class Failure { KilledFromOutside, Late, FileNotReadable };

struct FailureCase {
    const char* name;
    Failure failure;
};

class FailedDecoder : public SoundServer, public testing::WithParamInterface<FailureCase> {
  protected:
    void TearDown() override {
        useBuiltSoundHelpers();
        SoundServer::TearDown();
    }
};

// Root reads a file whatever its mode says: the decoders this process starts from now on do not.
void dropTheRightToReadAnyFile() {
    if (::geteuid() != 0)
        return;
    for (const int right : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH}) {
        ASSERT_EQ(::prctl(PR_CAPBSET_DROP, right, 0, 0, 0), 0);
    }
}

} // namespace

// A decoder that failed says nothing of what the file holds: the next chime decodes it again,
// and it is heard.
TEST_P(FailedDecoder, SaysNothingOfTheFileAndTheNextChimeIsHeard) {
    const QString pinpon = QStringLiteral("pinpon.wav");
    switch (GetParam().failure) {
    case Failure::KilledFromOutside:
    case Failure::Late: {
        audio::setDecoderProgram(MISBEHAVING_DECODER);
        QFile once(pinpon + QStringLiteral(".once"));
        ASSERT_TRUE(once.open(QIODevice::WriteOnly));
        once.write("sleep\n");
        once.close();
        playChime(pinpon);
        ASSERT_TRUE(waitFor([] { return decodersLeft() == 1; }, generously));
        if (GetParam().failure == Failure::KilledFromOutside) {
            for (const pid_t decoder : decoders()) {
                ASSERT_EQ(::kill(decoder, SIGKILL), 0);
            }
        }
        ASSERT_TRUE(waitFor([] { return decodersLeft() == 0; }, generously));
        break;
    }
    case Failure::FileNotReadable: {
        dropTheRightToReadAnyFile();
        ASSERT_TRUE(QFile::setPermissions(pinpon, {}));
        // Once endpinpon.wav is heard, the unreadable file's decoding is over.
        const auto endpinpon = chimeFile(QStringLiteral("endpinpon.wav"));
        expectWholeSound(recordWhile(
                             *server,
                             [&] {
                                 playChime(pinpon);
                                 playChime(QStringLiteral("endpinpon.wav"));
                             },
                             endpinpon),
                         endpinpon);
        ASSERT_TRUE(QFile::setPermissions(pinpon, QFile::ReadOwner | QFile::WriteOwner));
        break;
    }
    }
    expectChimeHeardWhole(pinpon);
}

INSTANTIATE_TEST_SUITE_P(Failures, FailedDecoder,
                         testing::Values(FailureCase{"KilledFromOutside",
                                                     Failure::KilledFromOutside},
                                         FailureCase{"Late", Failure::Late},
                                         FailureCase{"FileNotReadable", Failure::FileNotReadable}),
                         [](const auto& info) { return std::string(info.param.name); });
