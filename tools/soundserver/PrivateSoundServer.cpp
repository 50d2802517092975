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
    // It runs at the priority a desktop's sound server has (a raised one, and real-time where
    // the machine grants it): at an ordinary one, a busy machine starves it and its sink then
    // renders the time it missed in a burst that drains a client's small buffer, which no
    // user's server does. A daemon that finds itself short of processor time on a busy machine
    // would end itself without --no-cpu-limit.
    const auto nullSink = [](const char* name, const char* options) {
        return QStringLiteral("--load=module-null-sink sink_name=%1 format=float32le channels=1 "
                              "rate=%2%3")
            .arg(QString::fromLatin1(name))
            .arg(rate)
            .arg(QString::fromLatin1(options));
    };
    daemon_->start(program,
                   {QStringLiteral("-n"), QStringLiteral("--daemonize=no"),
                    QStringLiteral("--system=no"), QStringLiteral("--use-pid-file=no"),
                    QStringLiteral("--exit-idle-time=-1"), QStringLiteral("--no-cpu-limit"),
                    QStringLiteral("--log-target=stderr"), nullSink(sink, " norewinds=1"),
                    nullSink(rewindingSink, ""),
                    QStringLiteral("--load=module-native-protocol-unix auth-anonymous=1 socket=") +
                        path(QStringLiteral("native"))});
    if (!daemon_->waitForStarted(startMs))
        return QStringLiteral("pulseaudio did not start: ") + daemon_->errorString();
    leader_ = static_cast<pid_t>(daemon_->processId());
    if (!waitFor([this] { return !running() || pactl({QStringLiteral("info")}); }, startMs) ||
        !running()) {
        kill();
        return QStringLiteral("pulseaudio did not answer on its socket; it said:\n") + log();
    }
    // Of two sinks alike the server may choose either.
    if (!setDefaultSink(QString::fromLatin1(sink))) {
        kill();
        return QStringLiteral("pulseaudio did not take its default sink; it said:\n") + log();
    }
    return {};
}

bool PrivateSoundServer::pactl(const QStringList& arguments) const {
    QProcess pactl;
    pactl.start(QStringLiteral("pactl"),
                QStringList{QStringLiteral("--server=") + address()} + arguments);
    return pactl.waitForFinished(startMs) && pactl.exitStatus() == QProcess::NormalExit &&
           pactl.exitCode() == 0;
}

bool PrivateSoundServer::setDefaultSink(const QString& name) const {
    return pactl({QStringLiteral("set-default-sink"), name});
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
