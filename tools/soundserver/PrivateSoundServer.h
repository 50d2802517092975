#pragma once

#include <QProcess>
#include <QString>
#include <QTemporaryDir>
#include <atomic>
#include <functional>
#include <memory>
#include <sys/types.h>

namespace soundserver {

// A PulseAudio daemon of the caller's own, as a desktop user's would be: runtime, home and
// configuration folders in a temporary folder, no default modules, one null sink whose monitor
// can be recorded, and a socket whose path stays the same across restarts. It runs as root as
// for any user (as root the daemon only warns: a system-wide instance is not what a desktop
// has). The daemon runs in a process group of its own, dies with this process, and is killed
// with everything in its group when the object goes.
class PrivateSoundServer {
  public:
    // The sink renders the chimes' own format, so that a chime played at its rate reaches the
    // monitor sample for sample: float holds every 16-bit sample exactly.
    static constexpr int rate = 44100;
    static constexpr const char* monitor = "null.monitor";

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

    QString address() const; // as PULSE_SERVER and --server take it
    QString folder() const { return folder_.path(); }
    // The daemon's own messages so far.
    QString log() const;

  private:
    QString path(const QString& name) const;
    bool answers() const;
    void signalGroup(int signal);

    QTemporaryDir folder_;
    std::unique_ptr<QProcess> daemon_;
    std::atomic<pid_t> leader_ = 0; // of the daemon's process group, while it runs
};

// Waits, handling this thread's events, until the condition holds or the milliseconds have
// passed; returns whether it holds.
bool waitFor(const std::function<bool()>& condition, int milliseconds);

} // namespace soundserver
