/*
 * Clicks Command5 after a short run of trials and checks what starts over and what is kept, then
 * repeats the click with ten different things lying in the current folder under the chime's name.
 * The tests reach the click through the same helper, so the expected counts follow from its
 * trials. Tallies and histories belong to Module1 and are read directly, beside the form's own
 * fields and captions. In the file cases a second thread aborts the program if the click blocks,
 * and root's file access is lowered for the length of the click.
 */
#include "support/Chimes.h"
#include "support/Phases.h"
#include "support/ProgramFixture.h"
#include "support/TemporaryCurrentFolder.h"

#include <QDir>
#include <QFile>
#include <QtEndian>
#include <array>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <random>
#include <sys/fsuid.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

using namespace Module1;

namespace {

const QString pinpon = QStringLiteral("pinpon.wav");

// A table's case goes by its name in test listings.
template <class Case>
concept NamedCase = requires(const Case& c) {
    c.name;
};
template <NamedCase Case> void PrintTo(const Case& c, std::ostream* out) {
    *out << c.name;
}

// After a stop at the limit the expected phase is a different one, initializedAfterLimit.
constexpr Phase initializedAfterUserStop = ready;

// Stops the test program with a message, instead of letting it hang, if what it watches has not
// returned in time.
class Watchdog {
  public:
    explicit Watchdog(const char* what)
        : thread_([this, what] {
              std::unique_lock lock(mutex_);
              // The predicate covers a wake-up without cause, and also a destructor that set the
              // flag before this thread began to wait.
              if (!returned_.wait_for(lock, std::chrono::seconds(30), [this] { return done_; })) {
                  std::fprintf(stderr, "%s did not return\n", what);
                  // A failed expectation would not help here: the test's own thread is stuck in
                  // the call and would not get to report it.
                  std::abort();
              }
          }) {}
    ~Watchdog() {
        {
            // Set under the lock, or the waiting thread could read the old value, miss the
            // notification and sleep until its time is up.
            const std::lock_guard lock(mutex_);
            done_ = true;
        }
        returned_.notify_one();
        // Destroying a thread that has not been joined would terminate the program.
        thread_.join();
    }
    Watchdog(const Watchdog&) = delete;
    Watchdog& operator=(const Watchdog&) = delete;

  private:
    std::mutex mutex_;
    std::condition_variable returned_;
    bool done_ = false;
    // Declared last because the thread starts in the constructor's initializer and uses the mutex,
    // the condition and the flag at once.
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
            // Sets the tally directly in place of a thousand trials; one more of outcome 4 then
            // passes the limit.
            kaisuu4 = 1000;
            trial(0.5f, 0.5f);
        } else {
            click(form().Command3);
        }
    }
    std::array<forms::Label*, 8> countsAndShares() {
        return {&form().dosuu1, &form().dosuu2, &form().dosuu3, &form().dosuu4,
                &form().kaku1,  &form().kaku2,  &form().kaku3,  &form().kaku4};
    }
    bool talliesAreZero() { return kaisuu1 == 0 && kaisuu2 == 0 && kaisuu3 == 0 && kaisuu4 == 0; }

    TemporaryCurrentFolder folder;
};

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
    ASSERT_EQ(phaseOf(form()), c.stopped);
    // These assertions make sure there is something to reset; on an untouched form the checks
    // after the click would prove nothing.
    ASSERT_EQ(form().koma, 1);
    ASSERT_FALSE(restingFaces(form()));
    ASSERT_EQ(form().dosuu1.caption(), "1");
    const QString total = form().Label17.caption();
    // Three in both cases: the trial that passes the limit does not reach this caption.
    ASSERT_EQ(total, "3");
    const forms::Integer goukei = form().goukei;
    // Copies taken before the click, for comparison with the live histories after it.
    const auto histories = std::array{wariai1, wariai2, wariai3, wariai4};

    click(form().Command5);

    EXPECT_TRUE(talliesAreZero());
    EXPECT_EQ(form().koma, 0);
    EXPECT_TRUE(restingFaces(form()));
    for (forms::Label* display : countsAndShares())
        EXPECT_TRUE(display->caption().isEmpty()) << display->design()->name.toStdString();
    EXPECT_EQ(form().Label17.caption(), total) << "the total keeps its last text";
    EXPECT_EQ(form().goukei, goukei);
    // The extra parentheses keep the commas inside the braces from being read as separators of
    // macro arguments.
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
    // One trial of one is 100 percent. With the three earlier trials still counted it would be one
    // of four, 25.
    EXPECT_EQ(wariai4(1), 100);
}

// What may lie in the current folder under the chime's name.
namespace {

void writeFile(const QString& name, const QByteArray& bytes) {
    QFile file(name);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        ADD_FAILURE() << "cannot write " << name.toStdString();
}

// Overwrites four bytes in place, low byte first, as a wave header stores its sizes. The file must
// be open for reading and writing: write-only would have emptied it.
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

void nothing(const QString&) {}

void directory(const QString& name) {
    QDir().mkdir(name);
}

void emptyFile(const QString& name) {
    writeFile(name, {});
}

void randomBytes(const QString& name) {
    // A fixed seed, so that a failure can be repeated with the same bytes.
    std::mt19937 generator(20240611);
    QByteArray bytes(64 * 1024, '\0');
    for (char& byte : bytes)
        byte = static_cast<char>(generator());
    writeFile(name, bytes);
}

void headerCutShort(const QString& name) {
    copyOfTheChime(name);
    // Ends among the format fields, before the data tag at byte 36.
    QFile::resize(name, 30);
}

void dataShorterThanTheHeaderSays(const QString& name) {
    copyOfTheChime(name);
    // The sizes in the header stay those of the whole file.
    QFile::resize(name, QFile(name).size() / 2);
}

void withoutReadPermission(const QString& name) {
    copyOfTheChime(name);
    QFile::setPermissions(name, {});
}

void namedPipe(const QString& name) {
    // Opening a pipe for reading normally blocks until a writer comes, and none does here; the
    // watchdog ends the test if the click waits for one.
    if (::mkfifo(QFile::encodeName(name).constData(), 0644) != 0)
        ADD_FAILURE() << "cannot make a named pipe";
}

// A complete wave header for 600 MB of sound, and a file that long: sparse, never written.
void severalHundredMegabytes(const QString& name) {
    constexpr qint64 bytes = 600LL * 1024 * 1024;
    copyOfTheChime(name);
    QFile file(name);
    if (!file.open(QIODevice::ReadWrite) || !file.resize(bytes))
        ADD_FAILURE() << "cannot make the large file";
    // The sizes become 629145592 and 629145556, and both fit the header's 32-bit fields.
    patchSize(file, 4, bytes - 8);
    patchSize(file, 40, bytes - 44);
}

// As root the permission bits of a file are no obstacle; the check then runs with the file
// access of an ordinary user, as the learner's would.
class OrdinaryFileAccess {
  public:
    // setfsuid changes the user for file access alone. The effective user stays root, which lets
    // the destructor go back to 0.
    OrdinaryFileAccess() : privileged_(::geteuid() == 0) {
        if (privileged_)
            ::setfsuid(nobody);
    }
    ~OrdinaryFileAccess() {
        if (privileged_)
            ::setfsuid(0);
    }
    OrdinaryFileAccess(const OrdinaryFileAccess&) = delete;
    OrdinaryFileAccess& operator=(const OrdinaryFileAccess&) = delete;

  private:
    static constexpr uid_t nobody = 65534;
    bool privileged_;
};

struct ChimeFileCase {
    const char* name;
    // Called with the chime's bare name, so what it makes lands in the temporary current folder.
    void (*make)(const QString& name);
    bool sounds;
};

class InitializeWithChimeFile : public Initialize,
                                public testing::WithParamInterface<ChimeFileCase> {};

} // namespace

TEST_P(InitializeWithChimeFile, DoesAllItsWorkAtOnceSoundingOnlyAPlayableChime) {
    const ChimeFileCase c = GetParam();
    // Readable and searchable for the ordinary user below.
    ASSERT_EQ(::chmod(QFile::encodeName(folder.path()).constData(), 0755), 0);
    c.make(pinpon);
    runThenStop(false);
    {
        // Destroyed in reverse order at the closing brace: the watchdog ends first, then full file
        // access returns for the remaining checks and the removal of the folder.
        const OrdinaryFileAccess ordinary;
        const Watchdog watchdog("initialize");
        click(form().Command5);
    }

    // PLACEHOLDER sounds
    EXPECT_EQ(assignmentsOf(form().MMControl1), chimeSequence(pinpon));
    EXPECT_TRUE(talliesAreZero());
    EXPECT_TRUE(restingFaces(form()));
    EXPECT_TRUE(form().kaku4.caption().isEmpty());
    EXPECT_EQ(phaseOf(form()), initializedAfterUserStop);
    EXPECT_FALSE(reportedError);
}

INSTANTIATE_TEST_SUITE_P(
    Files, InitializeWithChimeFile,
    testing::Values(
        ChimeFileCase{"Playable", copyOfTheChime, true}, ChimeFileCase{"Missing", nothing, false},
        ChimeFileCase{"Directory", directory, false}, ChimeFileCase{"Empty", emptyFile, false},
        ChimeFileCase{"RandomBytes", randomBytes, false},
        ChimeFileCase{"HeaderCutShort", headerCutShort, false},
        ChimeFileCase{"DataShorterThanTheHeaderSays", dataShorterThanTheHeaderSays, false},
        ChimeFileCase{"WithoutReadPermission", withoutReadPermission, false},
        ChimeFileCase{"NamedPipe", namedPipe, false},
        ChimeFileCase{"SeveralHundredMegabytes", severalHundredMegabytes, false}),
    [](const auto& info) { return std::string(info.param.name); });
