/*
 * Drives the form through a run and a stop, clicks Command5 and checks that the tallies, their
 * displays and the coin faces start over while the total and the histories stay. The Initialize
 * fixture does the driving in a temporary current folder, and two parameterized suites build on
 * it. One varies how the run stopped; the other varies what lies under the chime's file name, put
 * there by a maker function. Each file case pairs its maker with the samples expected from the
 * output, or with null where nothing may sound. A Watchdog ends the process if the click never
 * returns.
 */
#include "program/support/Phases.h"
#include "program/support/ProgramFixture.h"
#include "program/support/SoundRecorder.h"
#include "support/CaseNames.h"
#include "support/Chimes.h"
#include "support/ModalBoxAnswerer.h"
#include "support/TemporaryCurrentFolder.h"
#include "support/WaveFiles.h"

#include <QDir>
#include <QFile>
#include <QtEndian>
#include <array>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <random>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

using namespace Module1;

namespace {

const QString pinpon = QStringLiteral("pinpon.wav");
const QString endpinpon = QStringLiteral("endpinpon.wav");

constexpr Phase initializedAfterUserStop = ready;

// Stops the test program with a message, instead of letting it hang, if what it watches has not
// returned in time.
class Watchdog {
  public:
    // The thread reads the text only when time runs out, so it must outlive this object; a string
    // literal does.
    explicit Watchdog(const char* what)
        : thread_([this, what] {
              std::unique_lock lock(mutex_);
              // The predicate is checked before the wait and after each wake-up, so neither an
              // early notification nor a spurious wake-up is misread. The result is false only if
              // done_ is still unset after 30 seconds.
              if (!returned_.wait_for(lock, std::chrono::seconds(30), [this] { return done_; })) {
                  std::fprintf(stderr, "%s did not return\n", what);
                  // A failed expectation could not help here: the watched call still holds the
                  // test's own thread, so the whole process has to end.
                  std::abort();
              }
          }) {}
    ~Watchdog() {
        {
            // Without the lock the flag could change between the thread's check and its wait, and
            // the notification would be lost until the time ran out.
            const std::lock_guard lock(mutex_);
            done_ = true;
        }
        returned_.notify_one();
        // The thread uses the members above, so it has to end before they are destroyed.
        thread_.join();
    }
    Watchdog(const Watchdog&) = delete;
    Watchdog& operator=(const Watchdog&) = delete;

  private:
    std::mutex mutex_;
    std::condition_variable returned_;
    bool done_ = false;
    // Declared last because it starts running in the constructor: the mutex, the condition and the
    // flag must exist by then.
    std::thread thread_;
};

class Initialize : public ProgramFixture {
  protected:
    // One trial each of outcomes 1, 2 and 3 with a flicker tick between them, which leaves the
    // coins off their resting faces and the flicker phase at 1; then the stop by the user, or a
    // last trial that takes outcome 4 past the limit.
    void runThenStop(bool atLimit) {
        click(form().Command1);
        trial(0.0f, 0.0f);
        trial(0.0f, 0.5f);
        form().Timer1_Timer();
        trial(0.5f, 0.0f);
        if (atLimit) {
            // Set by hand so that a single further trial passes the limit, instead of a thousand.
            kaisuu4 = 1000;
            trial(0.5f, 0.5f);
        } else {
            click(form().Command3);
        }
    }
    // The four counts come first, then the four shares.
    std::array<forms::Label*, 8> countsAndShares() {
        return {&form().dosuu1, &form().dosuu2, &form().dosuu3, &form().dosuu4,
                &form().kaku1,  &form().kaku2,  &form().kaku3,  &form().kaku4};
    }
    bool talliesAreZero() { return kaisuu1 == 0 && kaisuu2 == 0 && kaisuu3 == 0 && kaisuu4 == 0; }

    // Made after the ProgramFixture base and gone before it, so the current folder is already the
    // temporary one when the test body runs.
    TemporaryCurrentFolder folder;
};

// How the run ends, with the phase expected after the stop and the one expected after Command5.
struct StopCase {
    const char* name;
    bool atLimit;
    Phase stopped;
    Phase initialized;
};

class InitializeAfterAStop : public Initialize, public testing::WithParamInterface<StopCase> {};

} // namespace

TEST_P(InitializeAfterAStop, StartsTheTalliesOverAndKeepsTheRest) {
    const StopCase c = GetParam();
    runThenStop(c.atLimit);
    // These are fatal checks: if the run had not left the flicker phase, the faces and the
    // displays changed, finding them reset later would prove nothing.
    ASSERT_EQ(phaseOf(form()), c.stopped);
    ASSERT_EQ(form().koma, 1);
    ASSERT_FALSE(restingFaces(form()));
    ASSERT_EQ(form().dosuu1.caption(), "1");
    const QString total = form().Label17.caption();
    // The same in both cases: the trial that goes past the limit is not added to the shown total.
    ASSERT_EQ(total, "3");
    const forms::Integer goukei = form().goukei;
    const auto histories = std::array{wariai1, wariai2, wariai3, wariai4};

    click(form().Command5);

    EXPECT_TRUE(talliesAreZero());
    EXPECT_EQ(form().koma, 0);
    EXPECT_TRUE(restingFaces(form()));
    for (forms::Label* display : countsAndShares())
        EXPECT_TRUE(display->caption().isEmpty()) << display->design()->name.toStdString();
    EXPECT_EQ(form().Label17.caption(), total) << "the total keeps its last text";
    EXPECT_EQ(form().goukei, goukei);
    // The extra parentheses keep the preprocessor from taking the commas inside the braces for
    // macro argument separators.
    EXPECT_TRUE((std::array{wariai1, wariai2, wariai3, wariai4} == histories))
        << "the histories are kept";
    EXPECT_EQ(phaseOf(form()), c.initialized);
    EXPECT_EQ(assignmentsOf(form().MMControl1), chimeSequence(pinpon));
    EXPECT_FALSE(reportedError);
}

INSTANTIATE_TEST_SUITE_P(Stops, InitializeAfterAStop,
                         testing::Values(StopCase{"ByTheUser", false, stoppedByUser,
                                                  initializedAfterUserStop},
                                         StopCase{"AtTheLimitStartStaysDisabled", true,
                                                  stoppedAtLimit, initializedAfterLimit}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Initialize, TheNextRunCountsFromZero) {
    runThenStop(false);
    click(form().Command5);
    click(form().Command1);
    trial(0.5f, 0.5f);
    EXPECT_EQ(form().dosuu4.caption(), "1");
    EXPECT_EQ(form().dosuu1.caption(), "0");
    EXPECT_EQ(form().Label17.caption(), "1");
    // One trial, and it had outcome 4, so its share is 100 percent, recorded at index 1 again even
    // though the earlier run had filled the histories.
    EXPECT_EQ(wariai4(1), 100);
}

// What may lie in the current folder under the chime's name, and what then plays.
namespace {

// A short write counts as a failure too. The failure is recorded without stopping the test, as for
// the other makers here.
void writeFile(const QString& name, const QByteArray& bytes) {
    QFile file(name);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        ADD_FAILURE() << "cannot write " << name.toStdString();
}

// Overwrites four bytes in place, least significant first, as RIFF sizes are stored. The file must
// be open for writing, and the value must fit 32 unsigned bits or its upper part is cut off.
void patchSize(QFile& file, qint64 at, qint64 value) {
    std::array<char, 4> bytes{};
    qToLittleEndian(static_cast<quint32>(value), bytes.data());
    file.seek(at);
    file.write(bytes.data(), bytes.size());
}

void copyOfTheChime(const QString& name) {
    if (!copyBuiltChime(pinpon, name))
        ADD_FAILURE() << "cannot copy the built chime";
}

// Fills the maker's place in the table for the case where no file exists at all.
void nothing(const QString&) {}

void directory(const QString& name) {
    QDir().mkdir(name);
}

void emptyFile(const QString& name) {
    writeFile(name, {});
}

void randomBytes(const QString& name) {
    // A fixed seed gives the same 65536 bytes in each run, so a failure can be repeated.
    std::mt19937 generator(20240611);
    QByteArray bytes(64 * 1024, '\0');
    for (char& byte : bytes)
        byte = static_cast<char>(generator());
    writeFile(name, bytes);
}

void headerCutShort(const QString& name) {
    copyOfTheChime(name);
    // Byte 30 falls inside the fmt chunk, whose body begins at byte 20, after the 12 bytes of the
    // RIFF header and the 8 of the chunk's own.
    QFile::resize(name, 30);
}

void dataShorterThanTheHeaderSays(const QString& name) {
    copyOfTheChime(name);
    // Only the length is halved; the sizes written in the header still describe the whole file.
    QFile::resize(name, QFile(name).size() / 2);
}

void withoutReadPermission(const QString& name) {
    copyOfTheChime(name);
    // An empty set of permissions shuts out the owner as well, but not root, which is why this
    // case sets needsAnOrdinaryUser.
    QFile::setPermissions(name, {});
}

// Opening a pipe to read it normally blocks until a writer comes, and here none does: a plain open
// would hang initialize.
void namedPipe(const QString& name) {
    if (::mkfifo(QFile::encodeName(name).constData(), 0644) != 0)
        ADD_FAILURE() << "cannot make a named pipe";
}

// This device never reaches an end, so reading the file to its end would never finish.
void symlinkToDevZero(const QString& name) {
    if (!QFile::link(QStringLiteral("/dev/zero"), name))
        ADD_FAILURE() << "cannot make the link";
}

// 2147483648, one more than a signed 32-bit integer holds, hence the LL in the product.
constexpr qint64 twoGigabytes = 2LL * 1024 * 1024 * 1024;

// A file that long, sparse, never written: zeros.
void twoGigabytesOfNothing(const QString& name) {
    QFile file(name);
    if (!file.open(QIODevice::WriteOnly) || !file.resize(twoGigabytes))
        ADD_FAILURE() << "cannot make the large file";
}

// A complete wave header for 2 GB of sound, and a file that long.
void twoGigabytesOfSound(const QString& name) {
    copyOfTheChime(name);
    QFile file(name);
    // ReadWrite keeps the copied header; WriteOnly alone would empty the file first.
    if (!file.open(QIODevice::ReadWrite) || !file.resize(twoGigabytes))
        ADD_FAILURE() << "cannot make the large file";
    // Neither size counts what stands before it: 2147483648 - 8 = 2147483640 for the RIFF chunk,
    // and 2147483648 - 44 = 2147483604 for the data.
    patchSize(file, 4, twoGigabytes - 8);
    patchSize(file, 40, twoGigabytes - 44);
}

std::vector<float> theBuiltChime() {
    return builtChimeSamples(pinpon);
}

// Files of a tone, written byte by byte, each of its case's layout.
constexpr int toneFrames = 1000;
constexpr wave::Format mono16{};
constexpr wave::Format stereo16{wave::Encoding::Pcm16, 2};

// The format is a template argument so that each instance is a plain function, whose address fits
// ChimeFileCase; toneSamples must be given the same format for the two to match.
template <wave::Format format> void tone(const QString& name) {
    writeFile(name, wave::toneFile(format, toneFrames));
}
template <wave::Format format> std::vector<float> toneSamples() {
    return wave::toneSamples(format, toneFrames);
}

void listChunkBeforeTheData(const QString& name) {
    // The length 7 takes in the zero after the six letters. The list pushes the data past byte 44,
    // so a reader has to walk the chunks to find it.
    const QByteArray list = wave::chunk(
        mono16, "LIST", QByteArray("INFO") + wave::chunk(mono16, "INAM", QByteArray("pinpon", 7)));
    writeFile(name, wave::file(mono16, wave::fmtChunk(mono16) + list +
                                           wave::chunk(mono16, "data",
                                                       wave::toneData(mono16, toneFrames))));
}

template <bool padded> void oddChunkBeforeTheData(const QString& name) {
    // Three bytes of body, so RIFF wants a pad byte to keep the next chunk at an even offset.
    // Without it, a reader that skips the pad starts one byte late and misses the data chunk.
    const QByteArray odd = wave::chunk(mono16, "note", QByteArray("odd"), padded);
    writeFile(name, wave::file(mono16, wave::fmtChunk(mono16) + odd +
                                           wave::chunk(mono16, "data",
                                                       wave::toneData(mono16, toneFrames))));
}

// Which of the two would the length be worked out from? Neither: the file says two things.
void twoFmtChunks(const QString& name) {
    // The 2000 bytes of data would be 1000 frames by the first chunk and 500 by the second.
    writeFile(name, wave::file(mono16, wave::fmtChunk(mono16) + wave::fmtChunk(stereo16) +
                                           wave::chunk(mono16, "data",
                                                       wave::toneData(mono16, toneFrames))));
}

void dataSizeZero(const QString& name) {
    writeFile(name, wave::file(mono16, wave::fmtChunk(mono16) + wave::chunk(mono16, "data", {})));
}

// A stereo file whose data ends one byte into its last frame (its pad byte keeps the chunks
// whole): every whole frame plays.
void dataOneByteShortOfAFrame(const QString& name) {
    // A stereo frame of 16-bit samples takes 4 bytes: 4000 - 1 = 3999 bytes hold 999 whole frames,
    // with 3 bytes left over.
    writeFile(name, wave::file(stereo16,
                               wave::fmtChunk(stereo16) +
                                   wave::chunk(stereo16, "data",
                                               wave::toneData(stereo16, toneFrames).chopped(1))));
}

std::vector<float> allButTheLastFrame() {
    std::vector<float> samples = wave::toneSamples(stereo16, toneFrames);
    // One frame is two samples, left and right, so 2000 becomes 1998.
    samples.resize(samples.size() - 2);
    return samples;
}

struct ChimeFileCase {
    const char* name;
    void (*make)(const QString& name);
    std::vector<float> (*plays)(); // nothing plays without
    bool needsAnOrdinaryUser = false;
};

class InitializeWithChimeFile : public Initialize,
                                public testing::WithParamInterface<ChimeFileCase> {
  protected:
    SoundRecorder sounds;
};

// What a chime sequence tells the output: three stops (stop, close, and the open's close), then
// the play of a file it could decode.
constexpr std::size_t stopsOfAChime = 3;

} // namespace

TEST_P(InitializeWithChimeFile, DoesAllItsWorkAtOnceSoundingWhatTheFileHolds) {
    const ChimeFileCase c = GetParam();
    if (c.needsAnOrdinaryUser && ::geteuid() == 0)
        GTEST_SKIP() << "as root every file is readable: run as an ordinary user to check this";
    c.make(pinpon);
    // The quit chime is intact in each case, so the last chime can be heard whatever the first
    // file was.
    ASSERT_TRUE(copyBuiltChime(endpinpon, endpinpon));
    constexpr int chimes = 3;
    for (int chime = 0; chime < chimes; ++chime) {
        runThenStop(false);
        {
            // The inner scope ends the watch as soon as the click returns, so the checks below do
            // not use up its time.
            const Watchdog watchdog("initialize");
            click(form().Command5);
        }
        EXPECT_TRUE(talliesAreZero());
        EXPECT_TRUE(restingFaces(form()));
        EXPECT_TRUE(form().kaku4.caption().isEmpty());
        EXPECT_EQ(phaseOf(form()), initializedAfterUserStop);
    }
    EXPECT_EQ(assignmentsOf(form().MMControl1), chimeSequence(pinpon) + chimeSequence(pinpon));

    // The next chime, the quit question's (answered No), plays whole, and the buttons still work.
    {
        const ModalBoxAnswerer answerer(ModalBoxAnswerer::click(QMessageBox::No));
        click(form().Command4);
    }
    // A playable file sounds at each initialize and the quit chime adds one; otherwise only the
    // quit chime sounds. With chimes at 3 that is 4 or 1 plays, so 12 + 4 = 16 or 12 + 1 = 13
    // events to wait for.
    const std::size_t plays = c.plays ? chimes + 1 : 1;
    ASSERT_TRUE(sounds.waitForEvents((chimes + 1) * stopsOfAChime + plays));
    const auto played = sounds.played();
    ASSERT_EQ(played.size(), plays);
    // Stops before the last play, the quit chime. With one play the body never runs, so a null
    // c.plays is not called.
    for (std::size_t i = 0; i + 1 < plays; ++i)
        EXPECT_EQ(played[i]->samples, c.plays()) << "chime " << i + 1;
    EXPECT_EQ(played.back()->samples, builtChimeSamples(endpinpon));
    runThenStop(false);
    EXPECT_EQ(phaseOf(form()), stoppedByUser);
    EXPECT_FALSE(reportedError);
}

// GoogleTest needs the names to be unique and made of letters, digits or underscores, so a new
// case needs a name of that kind.
INSTANTIATE_TEST_SUITE_P(
    Files, InitializeWithChimeFile,
    testing::Values(
        ChimeFileCase{"Playable", copyOfTheChime, theBuiltChime},
        ChimeFileCase{"Pcm8", tone<wave::Format{wave::Encoding::Pcm8}>,
                      toneSamples<wave::Format{wave::Encoding::Pcm8}>},
        ChimeFileCase{"Pcm16Stereo", tone<stereo16>, toneSamples<stereo16>},
        ChimeFileCase{"Pcm24", tone<wave::Format{wave::Encoding::Pcm24}>,
                      toneSamples<wave::Format{wave::Encoding::Pcm24}>},
        ChimeFileCase{"Pcm32Stereo", tone<wave::Format{wave::Encoding::Pcm32, 2}>,
                      toneSamples<wave::Format{wave::Encoding::Pcm32, 2}>},
        ChimeFileCase{"Float32", tone<wave::Format{wave::Encoding::Float32}>,
                      toneSamples<wave::Format{wave::Encoding::Float32}>},
        ChimeFileCase{"Float32StereoAt48000", tone<wave::Format{wave::Encoding::Float32, 2, 48000}>,
                      toneSamples<wave::Format{wave::Encoding::Float32, 2, 48000}>},
        ChimeFileCase{"Pcm16At8000", tone<wave::Format{wave::Encoding::Pcm16, 1, 8000}>,
                      toneSamples<wave::Format{wave::Encoding::Pcm16, 1, 8000}>},
        ChimeFileCase{"Pcm16At96000", tone<wave::Format{wave::Encoding::Pcm16, 1, 96000}>,
                      toneSamples<wave::Format{wave::Encoding::Pcm16, 1, 96000}>},
        ChimeFileCase{"BigEndianRifx",
                      tone<wave::Format{wave::Encoding::Pcm16, 1, 44100, wave::Order::Big}>,
                      toneSamples<wave::Format{wave::Encoding::Pcm16, 1, 44100, wave::Order::Big}>},
        ChimeFileCase{"ListChunkBeforeTheData", listChunkBeforeTheData, toneSamples<mono16>},
        ChimeFileCase{"OddChunkWithItsPadByte", oddChunkBeforeTheData<true>, toneSamples<mono16>},
        ChimeFileCase{"DataOneByteShortOfAFrame", dataOneByteShortOfAFrame, allButTheLastFrame},
        ChimeFileCase{"OddChunkWithoutItsPadByte", oddChunkBeforeTheData<false>, nullptr},
        ChimeFileCase{"TwoFmtChunks", twoFmtChunks, nullptr},
        ChimeFileCase{"DataSizeZero", dataSizeZero, nullptr},
        ChimeFileCase{"Missing", nothing, nullptr}, ChimeFileCase{"Directory", directory, nullptr},
        ChimeFileCase{"Empty", emptyFile, nullptr},
        ChimeFileCase{"RandomBytes", randomBytes, nullptr},
        ChimeFileCase{"HeaderCutShort", headerCutShort, nullptr},
        ChimeFileCase{"DataShorterThanTheHeaderSays", dataShorterThanTheHeaderSays, nullptr},
        ChimeFileCase{"WithoutReadPermission", withoutReadPermission, nullptr, true},
        ChimeFileCase{"NamedPipeWithNoWriter", namedPipe, nullptr},
        ChimeFileCase{"SymlinkToDevZero", symlinkToDevZero, nullptr},
        ChimeFileCase{"TwoGigabytesOfNothing", twoGigabytesOfNothing, nullptr},
        ChimeFileCase{"TwoGigabytesOfSound", twoGigabytesOfSound, nullptr}),
    [](const auto& info) { return std::string(info.param.name); });
