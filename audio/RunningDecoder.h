#pragma once

#include <memory>
#include <string>
#include <sys/types.h>

namespace audio {

// A decoder process, started with an empty environment, nothing open but /dev/null for its input
// and `output` for its standard output, and in a process group of its own. When this goes, the
// group is killed, so that nothing the process started outlives it, and the process is reaped,
// whatever it was doing.
class RunningDecoder {
  public:
    // Empty if the program cannot be started.
    static std::unique_ptr<RunningDecoder> start(const std::string& program,
                                                 const std::string& path, int output);
    explicit RunningDecoder(pid_t pid) : pid_(pid) {}
    ~RunningDecoder();
    RunningDecoder(const RunningDecoder&) = delete;
    RunningDecoder& operator=(const RunningDecoder&) = delete;

    // How it ended, once it has closed its output: said when it wrote too little.
    std::string howItEnded() const;

  private:
    pid_t pid_;
};

} // namespace audio
