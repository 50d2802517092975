#pragma once

#include "ChimeFileLookup.h"
#include "Sound.h"
#include "SoundOutput.h"

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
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
    // and a decoder still running is killed.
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

  private:
    enum class Kind { Open, Forget, Sound, Stop, End };
    struct Command {
        Kind kind = Kind::End;
        std::string name;
        std::vector<std::string> folders;
    };
    // What a file held when it was last decoded, and what came of it.
    struct Decoded {
        FileStamp stamp;
        std::shared_ptr<const Sound> sound; // empty if it failed
        Clock::time_point when;
        std::uint64_t lastUsed = 0;
    };
    void post(Command command);
    void run();
    // False once the thread is to end.
    bool carryOut(const Command& command);
    std::shared_ptr<const Sound> soundOf(const ChimeFile& file);
    bool ending();
    void keep(const std::string& path, Decoded decoded);

    const std::string programName_;
    const ClockReading now_;
    std::mutex mutex_;
    std::condition_variable posted_;
    std::deque<Command> commands_;

    // The sound thread's own.
    std::unique_ptr<SoundOutput> output_;
    std::shared_ptr<const Sound> open_;
    std::map<std::string, Decoded> decoded_;
    std::uint64_t uses_ = 0;

    std::thread thread_;
};

} // namespace audio
