/*
 * Runs one decoder per call: makes a pipe, starts the program with its writing end, and hands the
 * reading end to readDecoderOutput. The chosen program and limit are shared by all calls and read
 * anew at each.
 */
#include "DecoderProcess.h"
#include "DecoderOutput.h"
#include "PrivateFile.h"
#include "RunningDecoder.h"
#include "SystemError.h"

#include <atomic>
#include <fcntl.h>
#include <unistd.h>

namespace audio {

namespace {

using Clock = std::chrono::steady_clock;

// Made at its first use: a test or benchmark may choose before this file's globals are made.
PrivateFile& decoderProgram() {
    static PrivateFile program("porutemika-decoder", X_OK);
    return program;
}

// In milliseconds; zero stands for decodingLimit.
std::atomic<std::chrono::milliseconds::rep> limitChosen = 0;

// A pipe whose ends close when it goes; the writing end may be closed before.
class Pipe {
  public:
    // O_CLOEXEC keeps both ends from staying open in programs this process executes. After a
    // failure both are -1, which made() and the destructor test.
    Pipe() {
        if (::pipe2(ends_, O_CLOEXEC) != 0)
            ends_[0] = ends_[1] = -1;
    }
    ~Pipe() {
        closeWriting();
        if (ends_[0] >= 0)
            ::close(ends_[0]);
    }
    Pipe(const Pipe&) = delete;
    Pipe& operator=(const Pipe&) = delete;
    bool made() const { return ends_[0] >= 0; }
    int reading() const { return ends_[0]; }
    int writing() const { return ends_[1]; }
    void closeWriting() {
        if (ends_[1] >= 0)
            ::close(ends_[1]);
        ends_[1] = -1;
    }

  private:
    int ends_[2];
};

} // namespace

void setDecoderProgram(std::string path) {
    decoderProgram().choose(std::move(path));
}

void setDecodingLimit(std::chrono::milliseconds limit) {
    limitChosen = limit.count();
}

std::optional<DecodedSound> decodeInDecoderProcess(const std::string& path,
                                                   const std::function<bool()>& givingUp) {
    const std::chrono::milliseconds chosen(limitChosen);
    // Taken before the start, so the time spent starting the decoder counts too.
    const auto deadline = Clock::now() + (chosen.count() > 0 ? chosen : decodingLimit);
    Pipe pipe;
    if (!pipe.made())
        return DecodedSound{std::nullopt, systemError("no pipe to a decoder")};
    const std::string program = decoderProgram().path();
    const auto decoder = RunningDecoder::start(program, path, pipe.writing());
    // While this process kept its own writing end open, the reader would never see the end of the
    // output, even after the decoder had gone.
    pipe.closeWriting();
    if (!decoder)
        return DecodedSound{std::nullopt, "the decoder " + program + " cannot be started"};
    return readDecoderOutput(pipe.reading(), deadline, givingUp,
                             [&decoder] { return decoder->howItEnded(); });
}

} // namespace audio
