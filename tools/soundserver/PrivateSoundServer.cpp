#include "PrivateSoundServer.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QThread>
#include <csignal>
#include <sys/prctl.h>
#include <unistd.h>

namespace soundserver {

namespace {

constexpr int startMs = 10000;

// The child leads a process group of its own, so that one signal reaches all it starts, and
// dies with the process that started it, even if that one crashes.
void ownGroupDyingWithParent() {
    setsid();
    prctl(PR_SET_PDEATHSIG, SIGKILL);
}

} // namespace

bool waitFor(const std::function<bool()>& condition, int milliseconds) {
    const QDeadlineTimer deadline(milliseconds);
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        QThread::msleep(2);
    }
    return true;
}

PrivateSoundServer::PrivateSoundServer() {
    for (const char* name : {"runtime", "home", "config", "state"})
        QDir(folder_.path()).mkdir(QString::fromLatin1(name));
    QFile::setPermissions(path(QStringLiteral("runtime")),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    qputenv("PULSE_SERVER", address().toUtf8());
    // A client without a cookie writes one into the user's home; give it one of its own here.
    qputenv("PULSE_COOKIE", path(QStringLiteral("client-cookie")).toUtf8());
}

PrivateSoundServer::~PrivateSoundServer() {
    kill();
}

QString PrivateSoundServer::path(const QString& name) const {
    return folder_.filePath(name);
}

QString PrivateSoundServer::address() const {
    return QStringLiteral("unix:") + path(QStringLiteral("native"));
}

QString PrivateSoundServer::log() const {
    QFile file(path(QStringLiteral("daemon.log")));
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

bool PrivateSoundServer::running() const {
    return daemon_ && daemon_->state() == QProcess::Running;
}

QString PrivateSoundServer::start() {
    if (running())
        return QStringLiteral("the sound server is already running");
    if (!folder_.isValid())
        return QStringLiteral("no temporary folder for the sound server");
    const QString program = QStandardPaths::findExecutable(QStringLiteral("pulseaudio"));
    if (program.isEmpty())
        return QStringLiteral("pulseaudio is not installed (scripts/setup installs it)");
    if (QStandardPaths::findExecutable(QStringLiteral("pactl")).isEmpty())
        return QStringLiteral("pactl is not installed (scripts/setup installs it)");

    // Nothing of the user's: not their sound settings, not their session bus.
    QProcessEnvironment environment;
    environment.insert(QStringLiteral("PATH"), qEnvironmentVariable("PATH"));
    environment.insert(QStringLiteral("HOME"), path(QStringLiteral("home")));
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), path(QStringLiteral("runtime")));
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), path(QStringLiteral("config")));
    environment.insert(QStringLiteral("XDG_STATE_HOME"), path(QStringLiteral("state")));
    environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"),
                       QStringLiteral("unix:path=") + path(QStringLiteral("no-session-bus")));

    daemon_ = std::make_unique<QProcess>();
    daemon_->setProcessEnvironment(environment);
    daemon_->setWorkingDirectory(folder_.path());
    daemon_->setStandardOutputFile(path(QStringLiteral("daemon.log")), QIODevice::Append);
    daemon_->setProcessChannelMode(QProcess::MergedChannels);
    daemon_->setChildProcessModifier(ownGroupDyingWithParent);
    // A daemon that finds itself short of processor time on a busy machine would end itself
    // without --no-cpu-limit. Without rewinds the sink never takes back what it already handed its
    // monitor. A sink that rewinds hands its monitor's recorders the first part of each stretch it
    // renders ahead at once; when a stream starts on the idle sink, which renders that stretch
    // again with the stream in it, the recorders keep the silence they had. The stream's start is
    // then missing from the recording, not from what the sink plays: up to the sink's latency, a
    // few milliseconds beside the recorder's 10 ms, from 0.4 s to nearly all of a chime (0.4 s of
    // paplay's) beside a recorder at PulseAudio's default of 2 s.
    daemon_->start(program,
                   {QStringLiteral("-n"), QStringLiteral("--daemonize=no"),
                    QStringLiteral("--system=no"), QStringLiteral("--use-pid-file=no"),
                    QStringLiteral("--exit-idle-time=-1"), QStringLiteral("--realtime=no"),
                    QStringLiteral("--high-priority=no"), QStringLiteral("--no-cpu-limit"),
                    QStringLiteral("--log-target=stderr"),
                    QStringLiteral("--load=module-null-sink sink_name=null format=float32le "
                                   "channels=1 norewinds=1 rate=%1")
                        .arg(rate),
                    QStringLiteral("--load=module-native-protocol-unix auth-anonymous=1 socket=") +
                        path(QStringLiteral("native"))});
    if (!daemon_->waitForStarted(startMs))
        return QStringLiteral("pulseaudio did not start: ") + daemon_->errorString();
    leader_ = static_cast<pid_t>(daemon_->processId());
    if (!waitFor([this] { return !running() || answers(); }, startMs) || !running()) {
        kill();
        return QStringLiteral("pulseaudio did not answer on its socket; it said:\n") + log();
    }
    return {};
}

bool PrivateSoundServer::answers() const {
    QProcess pactl;
    pactl.start(QStringLiteral("pactl"),
                {QStringLiteral("--server=") + address(), QStringLiteral("info")});
    return pactl.waitForFinished(startMs) && pactl.exitStatus() == QProcess::NormalExit &&
           pactl.exitCode() == 0;
}

void PrivateSoundServer::signalGroup(int signal) {
    const pid_t leader = leader_;
    if (leader > 0)
        ::kill(-leader, signal);
}

void PrivateSoundServer::suspend() {
    signalGroup(SIGSTOP);
}

void PrivateSoundServer::resume() {
    signalGroup(SIGCONT);
}

void PrivateSoundServer::kill() {
    if (!daemon_)
        return;
    signalGroup(SIGKILL);
    daemon_->waitForFinished(startMs);
    daemon_.reset();
    leader_ = 0;
}

} // namespace soundserver
