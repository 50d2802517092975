// How soon a chime is heard: from the chime sequence's call to its stream appearing at the sound
// server, and to its first sample in the server's sink, on a PulseAudio server of the bench's own
// (tools/soundserver) whose null sink's monitor is recorded. The median and the slowest of 30
// chimes, each started once the one before has ended: played from what was decoded before, then
// with the file touched before each chime, so that its decoder process decodes it again; and the
// process's first chime alone.
#include "BenchSupport.h"
#include "app/Program.h"
#include "app/Windows.h"
#include "experiment/Chime.h"
#include "experiment/Form1.h"
#include "soundserver/MonitorRecording.h"
#include "soundserver/PrivateSoundServer.h"
#include "soundserver/SoundMatch.h"

#include <QApplication>
#include <QFile>
#include <QProcess>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>
#include <vector>

namespace {

constexpr int chimes = 30;
constexpr int generously = 10000; // milliseconds
constexpr int rate = soundserver::PrivateSoundServer::rate;
const QString file = QStringLiteral("pinpon.wav");

using soundserver::waitFor;

// Notes when the server announces a new playback stream (a sink input), as its clients hear of
// it.
class StreamAnnouncements {
  public:
    explicit StreamAnnouncements(const soundserver::PrivateSoundServer& server) {
        QObject::connect(&pactl_, &QProcess::readyReadStandardOutput, &pactl_, [this] {
            while (pactl_.canReadLine())
                if (pactl_.readLine().startsWith("Event 'new' on sink-input"))
                    latest_ = bench::Clock::now();
        });
        pactl_.start(QStringLiteral("pactl"),
                     {QStringLiteral("--server=") + server.address(), QStringLiteral("subscribe")});
        pactl_.waitForStarted(generously);
    }
    ~StreamAnnouncements() {
        pactl_.kill();
        pactl_.waitForFinished(generously);
    }
    StreamAnnouncements(const StreamAnnouncements&) = delete;
    StreamAnnouncements& operator=(const StreamAnnouncements&) = delete;

    // The latest announcement since `since`, if there was one.
    std::optional<bench::Clock::time_point> since(bench::Clock::time_point since) const {
        if (latest_ && *latest_ >= since)
            return latest_;
        return std::nullopt;
    }

  private:
    QProcess pactl_;
    std::optional<bench::Clock::time_point> latest_;
};

QString figures(const std::vector<double>& ms) {
    return QString::number(bench::median(ms), 'f', 1) + QStringLiteral(" ms median, ") +
           QString::number(bench::percentile(ms, 1.0), 'f', 1) + QStringLiteral(" ms slowest");
}

} // namespace

int main(int argc, char* argv[]) {
    // Before anything can sound: the program's sound output is to use this server.
    soundserver::PrivateSoundServer server;
    const auto application = startProgram(argc, argv);
    const auto lead = soundserver::onset(soundserver::readSoundFile(file));
    soundserver::MonitorRecording recording(server);
    QString why = server.start();
    if (why.isEmpty() && !lead)
        why = file + QStringLiteral(" is not in the current folder");
    if (why.isEmpty() && !recording.start())
        why = QStringLiteral("its monitor could not be recorded");
    if (!why.isEmpty()) {
        bench::printRow(QStringLiteral("Chime to its first sample at the sound server"),
                        QStringLiteral("—"), QStringLiteral("no sound server: ") + why);
        return 0;
    }
    StreamAnnouncements streams(server);

    Windows windows;
    mainWindow().Load();
    // The process's first chime, which also decodes the file, loads the sound server's client
    // and connects to the server.
    std::optional<double> firstMs;
    for (const bool decodedEachTime : {false, true}) {
        std::vector<double> toStream, toSample;
        for (int i = 0; i < chimes; ++i) {
            // The previous chime is over: 200 ms of silence.
            waitFor([&] { return recording.quietFor(rate / 5); }, generously);
            // A file touched has changed: the chime decodes it again.
            if (decodedEachTime)
                ::utimensat(AT_FDCWD, QFile::encodeName(file).constData(), nullptr, 0);
            const std::size_t from = recording.sampleCount();
            const auto start = bench::Clock::now();
            playChime(mainWindow().MMControl1, file);
            // The first loud sample, less the file's quieter lead-in before it.
            std::optional<double> heardMs;
            waitFor(
                [&] {
                    if (!soundserver::onset(recording.samples(from)))
                        return false;
                    heardMs = bench::millisecondsSince(start) - 1000.0 * double(*lead) / rate;
                    return true;
                },
                generously);
            if (!heardMs && !server.running())
                break;
            if (i == 0 && !decodedEachTime)
                firstMs = heardMs;
            if (!heardMs)
                continue;
            toSample.push_back(*heardMs);
            if (const auto stream = streams.since(start))
                toStream.push_back(
                    std::chrono::duration<double, std::milli>(*stream - start).count());
        }
        const QString how = decodedEachTime ? QStringLiteral(", the file decoded each time")
                                            : QStringLiteral(", from what was decoded before");
        const QString of = QStringLiteral(" (%1 of %2 chimes)");
        bench::printRow(
            QStringLiteral("Chime to its stream at the sound server") + how, QStringLiteral("—"),
            toStream.empty() ? QStringLiteral("no new stream: the output keeps one open")
                             : figures(toStream) + of.arg(toStream.size()).arg(chimes));
        bench::printRow(QStringLiteral("Chime to its first sample at the sound server") + how,
                        QStringLiteral("—"),
                        toSample.empty() ? QStringLiteral("never heard")
                                         : figures(toSample) + of.arg(toSample.size()).arg(chimes));
    }
    bench::printRow(
        QStringLiteral("The process's first chime to its first sample at the sound server"),
        QStringLiteral("—"),
        firstMs ? QString::number(*firstMs, 'f', 1) + QStringLiteral(" ms")
                : QStringLiteral("never heard"));
    mainWindow().Unload();
    return 0;
}
