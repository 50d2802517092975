#pragma once

#include "SoundFile.h"
#include "SoundOutput.h"

#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <thread>

namespace forms {

// The media control's sound thread. Every command only joins a queue, under a lock that is
// never held while a file is read or the output is called; the thread carries the commands
// out in order: it reads and decodes the file that is opened, and plays it through its output.
class SoundThread {
  public:
    // The program's name heads what the thread says on standard error and names it to the
    // sound server; it is taken once, here, so that the thread never asks Qt for it.
    explicit SoundThread(std::string programName);
    // Ends the thread once it has carried out what it was doing; a chime still sounding stops.
    ~SoundThread();
    SoundThread(const SoundThread&) = delete;
    SoundThread& operator=(const SoundThread&) = delete;

    // Reads and decodes the file; a file that cannot be played leaves nothing open, and says
    // why on standard error, once for each file in the life of the process.
    void open(std::string path);
    // Forgets the open file; what sounds plays on.
    void forget();
    void sound();
    void stop();

  private:
    enum class Kind { Open, Forget, Sound, Stop, End };
    struct Command {
        Kind kind = Kind::Forget;
        std::string path;
    };
    // The commands waiting, and the decoders' results: shared with the decoding threads, which
    // may outlive the sound thread.
    struct Inbox {
        std::mutex mutex;
        std::condition_variable posted;
        std::deque<Command> commands;
    };
    void post(Command command);
    void run();
    // False once the thread is to end.
    bool carryOut(const Command& command);
    // Empty if the decoder took too long or the thread is to end first.
    std::optional<DecodedSound> decode(const std::string& path);

    std::shared_ptr<Inbox> inbox_ = std::make_shared<Inbox>();
    const std::string programName_;

    // The sound thread's own.
    std::unique_ptr<SoundOutput> output_;
    std::shared_ptr<const Sound> open_;
    // Files whose decoding never ended: not tried again.
    std::set<std::string> endless_;

    std::thread thread_;
};

} // namespace forms
