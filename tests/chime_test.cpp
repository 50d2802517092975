/*
 * Checks the chimes from two sides: as played through a form's media control, and as files on
 * disk. The playing tests put copies of the built files in a temporary current folder first,
 * because the chime is named without a path, then look at the control's recorded assignments and
 * at its player. Loading goes on in the event loop after the call has returned, so they wait for
 * it where they need a loaded sound. The file tests need no form: they read header fields and
 * samples through a small byte reader and compare sizes, peak and pitch.
 */
#include "support/Chimes.h"
#include "support/ProgramFixture.h"
#include "support/TemporaryCurrentFolder.h"

#include "sound/Chime.h"

#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>
#include <cstdint>
#include <cstdlib>

namespace {

constexpr int generously = 10000; // milliseconds

// A table's case goes by its name in test listings.
template <class Case>
concept NamedCase = requires(const Case& c) {
    c.name;
};
// GoogleTest finds this by argument-dependent lookup when it prints a parameter; without it a
// plain struct would be listed as raw bytes.
template <NamedCase Case> void PrintTo(const Case& c, std::ostream* out) {
    *out << c.name;
}

// Runs the event loop while it waits, which is what lets loading go on. A file that ends in the
// error status uses up the whole wait and gives false.
bool loaded(QSoundEffect* player) {
    return QTest::qWaitFor([player] { return player->status() == QSoundEffect::Ready; },
                           generously);
}

class ChimePlayer : public ProgramFixture {
  protected:
    // A fatal failure here makes GoogleTest skip the test body, so no test runs without both files
    // in place.
    void SetUp() override {
        ProgramFixture::SetUp();
        ASSERT_TRUE(copyBuiltChime(QStringLiteral("pinpon.wav"), QStringLiteral("pinpon.wav")));
        ASSERT_TRUE(
            copyBuiltChime(QStringLiteral("endpinpon.wav"), QStringLiteral("endpinpon.wav")));
    }
    forms::MMControl& control() { return form().MMControl1; }

    // Constructed with the fixture, and so before SetUp copies files by their bare names;
    // destroyed after TearDown.
    TemporaryCurrentFolder folder;
};

} // namespace

TEST_F(ChimePlayer, SetsTheFiveAssignmentsInOrder) {
    sound::playChime(control(), QStringLiteral("endpinpon.wav"));
    EXPECT_EQ(assignmentsOf(control()), chimeSequence(QStringLiteral("endpinpon.wav")));
}

TEST_F(ChimePlayer, SoundsTheFileNamedWithoutAFolderFromTheCurrentFolder) {
    sound::playChime(control(), QStringLiteral("pinpon.wav"));
    QSoundEffect* player = control().player();
    ASSERT_NE(player, nullptr);
    // Canonical paths on both sides, so that a temporary folder reached through a symbolic link
    // still compares equal.
    EXPECT_EQ(QFileInfo(player->source().toLocalFile()).canonicalFilePath(),
              QFileInfo(folder.path() + QStringLiteral("/pinpon.wav")).canonicalFilePath());
    EXPECT_TRUE(player->isPlaying());
    EXPECT_TRUE(loaded(player)) << "the player reads the file after the sequence has returned";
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
    sound::playChime(control(), first);
    // Turns null when the player is deleted, which is how the test later sees that it was closed;
    // a raw pointer would dangle.
    QPointer<QSoundEffect> earlier = control().player();
    ASSERT_TRUE(earlier && loaded(earlier));
    ASSERT_TRUE(earlier->isPlaying()) << "the first chime is still sounding";
    // Connected once the first chime is already playing, so its start is not counted: the one
    // change expected below is from playing to stopped.
    QSignalSpy earlierPlaying(earlier.data(), &QSoundEffect::playingChanged);

    sound::playChime(control(), second);

    EXPECT_EQ(earlierPlaying.count(), 1) << "the earlier chime was stopped";
    EXPECT_TRUE(earlier.isNull()) << "and closed: the new one is a fresh player, at its start";
    QSoundEffect* later = control().player();
    ASSERT_NE(later, nullptr);
    EXPECT_EQ(later->source().fileName(), second);
    EXPECT_TRUE(later->isPlaying());
    EXPECT_TRUE(loaded(later));
    // The control's record runs on across chimes, so both sequences are expected, one after the
    // other.
    EXPECT_EQ(assignmentsOf(control()), chimeSequence(first) + chimeSequence(second));
}

// The same file twice shows that an unchanged source still gets a fresh player; the other pair
// shows that the source changes with it.
INSTANTIATE_TEST_SUITE_P(Restart, ChimeAfterChime,
                         testing::Values(RestartCase{"SameChime", "pinpon.wav", "pinpon.wav"},
                                         RestartCase{"OtherChime", "pinpon.wav", "endpinpon.wav"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ChimePlayer, AChimeStartedJustBeforeItsWindowIsUnloadedPlaysOnThenGoes) {
    sound::playChime(control(), QStringLiteral("pinpon.wav"));
    QPointer<QSoundEffect> chime = control().player();
    form().Unload();
    // Carries out the deletions already posted with deleteLater, so the chime found below has
    // outlived them and is not merely waiting for its turn.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    ASSERT_FALSE(chime.isNull()) << "the window has gone, its chime has not";
    EXPECT_TRUE(chime->isPlaying());
    EXPECT_TRUE(QTest::qWaitFor([&] { return chime.isNull(); }, generously))
        << "it is released once it has had time to end, with or without a sound device";
}

// The generated files, read field by field as a canonical 16-bit PCM mono WAV file.
namespace {

// Offsets must lie inside the file, so the tests first assert that it is longer than the header. A
// file that cannot be opened leaves no bytes and fails that same check.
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
    // Little-endian: bytes 44 AC give 0xAC44, which is 44100. Without the cast to an unsigned
    // byte, AC would be negative where char is signed and would spoil the high half.
    std::uint16_t u16(qsizetype at) const {
        return std::uint8_t(bytes_[at]) | std::uint16_t(std::uint8_t(bytes_[at + 1]) << 8);
    }
    int sampleCount() const { return int((size() - headerBytes) / 2); }
    // The cast to a signed type restores the sign: bytes FF FF are read as 65535 and become -1.
    int sample(int i) const { return std::int16_t(u16(headerBytes + 2 * qsizetype(i))); }

    // The frequency of the loudest partial, near enough, from the zero crossings in a window.
    double pitchBetween(double fromSeconds, double toSeconds) const {
        const int from = int(fromSeconds * rate), to = int(toSeconds * rate);
        int crossings = 0;
        // Zero counts as not negative, so -5, 0, 5 is one crossing. The loop starts one sample
        // late because it looks back by one.
        for (int i = from + 1; i < to; ++i)
            crossings += (sample(i - 1) < 0) != (sample(i) < 0);
        // A wave crosses zero twice a period: 440 Hz over 0.18 s gives about 158 crossings, and
        // 158 / 2 / 0.18 is about 439.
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
    // The RIFF size leaves out its own tag and size field, eight bytes; the data size further down
    // leaves out the whole header.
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
    // More than half a second keeps both pitch windows below inside the file: the later one begins
    // 0.4 s before the end.
    ASSERT_GT(wave.sampleCount(), WaveBytes::rate / 2);
    int peak = 0;
    for (int i = 0; i < wave.sampleCount(); ++i)
        peak = std::max(peak, std::abs(wave.sample(i)));
    // The bounds work out to 8191 and 29490 on a scale that ends at 32767.
    EXPECT_GT(peak, 32767 / 4) << "clearly audible";
    EXPECT_LT(peak, 32767 * 9 / 10) << "headroom, no clipping";
    EXPECT_LE(std::abs(wave.sample(0)), 100) << "no click at the start";
    EXPECT_LE(std::abs(wave.sample(wave.sampleCount() - 1)), 100) << "no click at the end";
    const double seconds = double(wave.sampleCount()) / WaveBytes::rate;
    // An end at 400 Hz needs a beginning above 440 Hz. Both windows keep clear of the quiet first
    // and last samples.
    EXPECT_GT(wave.pitchBetween(0.02, 0.2), 1.1 * wave.pitchBetween(seconds - 0.4, seconds - 0.1))
        << "the chime ends lower than it begins";
}

INSTANTIATE_TEST_SUITE_P(Files, GeneratedChime,
                         testing::Values(ChimeFileCase{"pinpon.wav", 1.0},
                                         ChimeFileCase{"endpinpon.wav", 4.0}),
                         [](const auto& info) {
                             // Test names may not hold the dot of a file name. The index follows
                             // the order of the values above, so a new or moved case needs a
                             // change here too.
                             return info.index == 0 ? std::string("pinpon") : "endpinpon";
                         });
