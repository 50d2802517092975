// The sound server's client is loaded at the first chime, not at the start: the program in a
// process of its own (chime_on_request_program) against a PulseAudio server of the test's own,
// what it has loaded read from its memory map. Where the client cannot be loaded, the chime is
// silent, standard error says why, and the program goes on as without a server.
#include "support/CaseNames.h"
#include "support/Chimes.h"
#include "support/TemporaryCurrentFolder.h"
#include "system/sound-server/SoundServerStart.h"

#include "soundserver/MonitorRecording.h"
#include "soundserver/PrivateSoundServer.h"
#include "soundserver/SoundMatch.h"

#include <QFile>
#include <QProcess>
#include <gtest/gtest.h>

namespace {

using ::PrintTo; // the table's cases by their names
using soundserver::waitFor;

constexpr int generously = 60000; // milliseconds
// Long enough for a chime on a loaded machine to reach the sink, had it been played.
constexpr int aChimesTime = 2000; // milliseconds

// The libraries that only the sound server's client needs, by the file each is mapped from.
const QStringList clientFiles = {QStringLiteral("/porutemika-pulse.so"),
                                 QStringLiteral("/libpulse.so")};

// Which of them the process has loaded, a space between two.
std::string loadedClientFiles(qint64 pid) {
    QFile maps(QStringLiteral("/proc/%1/maps").arg(pid));
    if (!maps.open(QIODevice::ReadOnly))
        return "(no memory map)";
    const QString mapped = QString::fromLocal8Bit(maps.readAll());
    QStringList loaded;
    for (const QString& file : clientFiles)
        if (mapped.contains(file))
            loaded << file;
    return loaded.join(u' ').toStdString();
}

struct LoadingCase {
    const char* name;
    // The module the program is told to load, in the test's folder; the build's own where empty.
    const char* module;
    // What the test writes into it; none where it is missing.
    const char* contents;
    bool loads;
};

class FirstChime : public testing::TestWithParam<LoadingCase> {
  protected:
    void SetUp() override {
        ASSERT_TRUE(copyBuiltChime(QStringLiteral("pinpon.wav"), QStringLiteral("pinpon.wav")));
        startSoundServerOrSkip(server);
    }

    // Starts the program, and waits until its main window is up.
    void start() {
        const LoadingCase& loading = GetParam();
        QStringList arguments;
        if (*loading.module) {
            const QString module = folder.path() + u'/' + QString::fromUtf8(loading.module);
            if (loading.contents) {
                QFile made(module);
                ASSERT_TRUE(made.open(QIODevice::WriteOnly));
                made.write(loading.contents);
            }
            arguments << module;
        }
        program.start(QStringLiteral(CHIME_PROGRAM), arguments);
        ASSERT_TRUE(waitForLine("ready")) << "the program did not start";
    }
    // Waits until the program has said the line so many times in all.
    bool waitForLine(const QByteArray& line, qsizetype times = 1) {
        return waitFor(
            [&] {
                out += program.readAllStandardOutput();
                return out.split('\n').count(line) >= times;
            },
            generously);
    }
    QString errors() {
        said += program.readAllStandardError();
        return QString::fromLocal8Bit(said);
    }

    TemporaryCurrentFolder folder;
    soundserver::PrivateSoundServer server; // the program inherits its address
    QProcess program;
    QByteArray out, said;
};

} // namespace

TEST_P(FirstChime, LoadsTheSoundServersClientOnlyThen) {
    const LoadingCase& loading = GetParam();
    soundserver::MonitorRecording recording(server);
    ASSERT_TRUE(recording.start());
    start();
    EXPECT_EQ(loadedClientFiles(program.processId()), "") << "loaded before the first chime";

    program.write("chime\n");
    ASSERT_TRUE(waitForLine("chimed"));
    if (loading.loads) {
        EXPECT_TRUE(waitFor([&] { return soundserver::onset(recording.samples()).has_value(); },
                            generously))
            << "the chime was not heard; the server said:\n"
            << server.log().toStdString();
        EXPECT_EQ(loadedClientFiles(program.processId()), clientFiles.join(u' ').toStdString())
            << "not loaded after the first chime";
    } else {
        const QString why = QStringLiteral("the chimes are silent: ");
        EXPECT_TRUE(waitFor([&] { return errors().contains(why); }, generously))
            << "standard error said: " << errors().toStdString();
        EXPECT_FALSE(waitFor([&] { return soundserver::onset(recording.samples()).has_value(); },
                             aChimesTime))
            << "a chime was heard";
        EXPECT_EQ(loadedClientFiles(program.processId()), "");
        // Said once, not at every chime.
        program.write("chime\n");
        ASSERT_TRUE(waitForLine("chimed", 2));
        EXPECT_EQ(errors().count(why), 1) << errors().toStdString();
    }

    program.closeWriteChannel();
    ASSERT_TRUE(program.waitForFinished(generously)) << "the program did not end";
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 0);
}

INSTANTIATE_TEST_SUITE_P(Modules, FirstChime,
                         testing::Values(LoadingCase{"TheBuiltOne", "", nullptr, true},
                                         LoadingCase{"OneThatIsMissing", "porutemika-pulse.so",
                                                     nullptr, false},
                                         LoadingCase{"OneThatIsNoModule", "porutemika-pulse.so",
                                                     "not a module\n", false}),
                         [](const auto& info) { return std::string(info.param.name); });
