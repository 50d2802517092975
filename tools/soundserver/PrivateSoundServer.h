#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <atomic>
#include <functional>
#include <memory>
#include <sys/types.h>

namespace soundserver {

// A PulseAudio daemon of the caller's own, as a desktop user's would be: runtime, home and
// configuration folders in a temporary folder, no default modules, two null sinks whose monitors
// can be recorded, and a socket whose path stays the same across restarts. It runs as root as
// for any user (as root the daemon only warns: a system-wide instance is not what a desktop
// has). The daemon runs in a process group of its own, dies with this process, and is killed
// with everything in its group when the object goes.
class PrivateSoundServer {
  public:
    // The sink renders the chimes' own format, so that a chime played at its rate reaches the
    // monitor sample for sample: float holds every 16-bit sample exactly.
    static constexpr int rate = 44100;
    // The default sink, where every sound goes unless a test moves the default: without rewinds,
    // it never takes back what it has rendered, and its monitor's recorders get each sample as
    // it plays.
    static constexpr const char* sink = "null";
    // A sink that rewinds, as PulseAudio's sinks do unless told otherwise and a sound card's
    // does: it renders up to seconds ahead and renders that stretch again when a stream comes
    // or goes.
    static constexpr const char* rewindingSink = "rewinding";

    // Makes the folders and points this process's sound clients, and the processes it starts,
    // at the socket (PULSE_SERVER); do it before the first sound.
    PrivateSoundServer();
    ~PrivateSoundServer();
    PrivateSoundServer(const PrivateSoundServer&) = delete;
    PrivateSoundServer& operator=(const PrivateSoundServer&) = delete;

    // Starts the daemon and waits until it answers on its socket. Returns why it could not, or
    // an empty text once it answers.
    QString start();
    void suspend(); // SIGSTOP: it keeps its socket and answers nothing
    void resume();  // SIGCONT
    void kill();    // at once, with its whole group; the socket path is free for a restart
    bool running() const;
    // Makes the named sink the one new streams go to; whether the server did.
    bool setDefaultSink(const QString& name) const;

    QString address() const; // as PULSE_SERVER and --server take it
    QString folder() const { return folder_.path(); }
    // The daemon's own messages so far.
    QString log() const;

  private:
    QString path(const QString& name) const;
    bool pactl(const QStringList& arguments) const; // whether the command succeeded
    void signalGroup(int signal);

    QTemporaryDir folder_;
    std::unique_ptr<QProcess> daemon_;
    std::atomic<pid_t> leader_ = 0; // of the daemon's process group, while it runs
};

// Waits, handling this thread's events, until the condition holds or the milliseconds have
// passed; returns whether it holds.
bool waitFor(const std::function<bool()>& condition, int milliseconds);

} // namespace soundserver
