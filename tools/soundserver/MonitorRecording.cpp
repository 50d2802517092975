#include "MonitorRecording.h"
#include "SoundMatch.h"

#include <QFile>
#include <QFileInfo>
#include <csignal>
#include <cstring>
#include <sys/prctl.h>

namespace soundserver {

namespace {

constexpr int waitMs = 10000;

// Runs in the child before parec does; the setting outlasts the exec, so parec goes even when no
// destructor runs.
void dieWithParent() {
    prctl(PR_SET_PDEATHSIG, SIGKILL);
}

} // namespace

MonitorRecording::MonitorRecording(const PrivateSoundServer& server, QString sink)
    : server_(server), sink_(std::move(sink)),
      file_(server.folder() + QStringLiteral("/monitor.raw")) {}

MonitorRecording::~MonitorRecording() {
    stop();
}

bool MonitorRecording::start() {
    QFile::remove(file_);
    parec_.setStandardOutputFile(file_);
    parec_.setStandardErrorFile(server_.folder() + QStringLiteral("/parec.log"), QIODevice::Append);
    parec_.setChildProcessModifier(dieWithParent);
    // Small fragments: the samples reach the file within about 10 ms of the sink's playing them.
    // On a sink that rewinds they are also the only faithful ones: a recorder keeps what the
    // monitor handed it of a stretch the sink then renders again, and at PulseAudio's default
    // fragment (2 s) it lacks a few hundred milliseconds of the start of a chime that comes as
    // another stream goes, paplay's chimes too; at 10 ms, at most about the first 10 ms.
    parec_.start(QStringLiteral("parec"),
                 {QStringLiteral("--server=") + server_.address(),
                  QStringLiteral("--device=") + sink_ + QStringLiteral(".monitor"),
                  QStringLiteral("--format=float32le"),
                  QStringLiteral("--rate=%1").arg(PrivateSoundServer::rate),
                  QStringLiteral("--channels=1"), QStringLiteral("--raw"),
                  QStringLiteral("--latency-msec=10")});
    return parec_.waitForStarted(waitMs) && waitFor([this] { return sampleCount() > 0; }, waitMs);
}

void MonitorRecording::stop() {
    if (parec_.state() == QProcess::NotRunning)
        return;
    parec_.terminate();
    if (!parec_.waitForFinished(waitMs)) {
        parec_.kill();
        parec_.waitForFinished(waitMs);
    }
}

std::size_t MonitorRecording::sampleCount() const {
    // The division drops a sample still being written: 4098 bytes count as 1024 samples.
    return static_cast<std::size_t>(QFileInfo(file_).size()) / sizeof(float);
}

bool MonitorRecording::quietFor(std::size_t count) const {
    const std::size_t recorded = sampleCount();
    // The length test comes first because recorded - count is unsigned and would wrap; too short a
    // recording is not quiet.
    return recorded >= count && !onset(samples(recorded - count));
}

std::vector<float> MonitorRecording::samples(std::size_t from) const {
    QFile file(file_);
    if (!file.open(QIODevice::ReadOnly) || !file.seek(qint64(from) * qint64(sizeof(float))))
        return {};
    const QByteArray bytes = file.readAll();
    std::vector<float> samples(static_cast<std::size_t>(bytes.size()) / sizeof(float));
    if (!samples.empty())
        std::memcpy(samples.data(), bytes.constData(), samples.size() * sizeof(float));
    return samples;
}

} // namespace soundserver
