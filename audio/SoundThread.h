#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace audio {

// The media control's sound thread. Every command only joins a queue, under a lock that is
// never held while a file is looked up, decoded or the output is called; the thread carries the
// commands out in order: it looks up the file that is opened, has it decoded in a decoder
// process, and plays it through its output.
class SoundThread {
  public:
    using Clock = std::chrono::steady_clock;
    // When a failed file is tried again goes by this clock; tests move it on.
    using ClockReading = std::function<Clock::time_point()>;

    // The program's name heads what the thread says on standard error and names it to the
    // sound server; it is taken once, here, so that the thread never asks Qt for it.
    explicit SoundThread(std::string programName, ClockReading now = Clock::now);
    // Ends the thread once it has carried out what it was doing; a chime still sounding stops,
    // and a decoder still running is killed. A thread held up longer than a moment, on a lookup
    // in a file system that does not answer, is left to end by itself: it keeps what it uses,
    // and leftBehind() says so.
    ~SoundThread();
    SoundThread(const SoundThread&) = delete;
    SoundThread& operator=(const SoundThread&) = delete;

    // Looks the name up in the folders (findChimeFile) and opens the file: decoded, or
    // as it was decoded before while it has not changed. A file that cannot be played leaves
    // nothing open, and says why on standard error, once for each file in the life of the
    // process. One that the decoding refused is tried again once it changes, and at the latest
    // after a minute; one whose decoder failed (killed, late, the file not readable) at the next
    // chime.
    void open(std::string name, std::vector<std::string> folders);
    // Forgets the open file; what sounds plays on.
    void forget();
    void sound();
    void stop();

    // Whether a sound thread of the process was left running at its end. It may still wake to
    // use the process's static objects, so the process must then end without destroying them.
    static bool leftBehind();

  private:
    // What the thread works with; it lives as long as the thread, which may outlive this.
    class Worker;
    std::shared_ptr<Worker> worker_;
    std::thread thread_;
};

} // namespace audio
