// The decoder process as the program starts it: confined once it has its file open, so that a
// decoder led astray can neither reach out nor outlive its limit, and read back by the program
// without trusting a word of it.
#include "audio/DecoderMessage.h"
#include "audio/DecoderProcess.h"
#include "audio/Sound.h"
#include "support/CaseNames.h"

#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <poll.h>
#include <spawn.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// A folder of the test's own, gone with it.
class Folder {
  public:
    Folder() {
        std::string name = ::testing::TempDir() + "decoder-process-XXXXXX";
        path_ = ::mkdtemp(name.data()) ? name : std::string();
    }
    ~Folder() {
        for (const std::string& file : files_)
            ::unlink(file.c_str());
        ::rmdir(path_.c_str());
    }
    Folder(const Folder&) = delete;
    Folder& operator=(const Folder&) = delete;

    // A file of the folder holding the line.
    std::string file(const std::string& name, const std::string& line) {
        std::string path = path_ + '/' + name;
        std::ofstream(path) << line << '\n';
        files_.push_back(path);
        return path;
    }

  private:
    std::string path_;
    std::vector<std::string> files_;
};

audio::DecodedSound decodeWith(const char* decoder, const std::string& path) {
    audio::setDecoderProgram(decoder);
    std::optional<audio::DecodedSound> decoded =
        audio::decodeInDecoderProcess(path, [] { return false; });
    return decoded.value_or(audio::DecodedSound{std::nullopt, "given up", false});
}

// The processes, zombies aside, whose command line names the path.
int processesNaming(const std::string& path) {
    int found = 0;
    std::error_code failed;
    for (const auto& process : std::filesystem::directory_iterator("/proc", failed)) {
        std::ifstream status(process.path() / "status");
        std::string line;
        bool zombie = false;
        while (std::getline(status, line))
            zombie = zombie || line.starts_with("State:\tZ");
        std::ifstream commandLine(process.path() / "cmdline");
        const std::string text((std::istreambuf_iterator<char>(commandLine)),
                               std::istreambuf_iterator<char>());
        if (!zombie && text.find(path) != std::string::npos)
            ++found;
    }
    return found;
}

// The most the process has held in memory at once, in bytes.
std::size_t peakMemory() {
    rusage used{};
    ::getrusage(RUSAGE_SELF, &used);
    return static_cast<std::size_t>(used.ru_maxrss) * 1024;
}

constexpr const char* killedByTheFilter = "the decoder ended on signal 31 before it was done";

struct ConfinedCase {
    const char* name;
    const char* misbehaviour;
    const char* whyNot; // what the program is told
};

class ConfinedDecoder : public testing::TestWithParam<ConfinedCase> {};

} // namespace

// Once confined, what a hijacked decoder would try first gets it nothing: a file's opening is
// refused, and a socket or a new process ends it on the spot (SIGSYS).
TEST_P(ConfinedDecoder, GetsNothingOfWhatItTries) {
    Folder folder;
    const std::string path = folder.file("chime.wav", GetParam().misbehaviour);
    const audio::DecodedSound decoded = decodeWith(MISBEHAVING_DECODER, path);
    EXPECT_FALSE(decoded.sound.has_value()) << "what the filter forbids was done";
    EXPECT_EQ(decoded.whyNot, GetParam().whyNot);
}

INSTANTIATE_TEST_SUITE_P(
    Tries, ConfinedDecoder,
    testing::Values(ConfinedCase{"OpeningAFile", "confined, then open",
                                 "open failed: Permission denied"},
                    ConfinedCase{"ConnectingASocket", "confined, then connect", killedByTheFilter},
                    ConfinedCase{"Forking", "confined, then fork", killedByTheFilter}),
    [](const auto& info) { return std::string(info.param.name); });

// The real decoder, while it writes what it decoded into a pipe that nobody reads yet, is under
// its filter (Seccomp 2 in its status: a filter, not the strict mode), and the filter lets it
// finish.
TEST(RealDecoder, IsUnderItsFilterWhileItWrites) {
    int ends[2];
    ASSERT_EQ(::pipe2(ends, O_CLOEXEC), 0);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, ends[1], STDOUT_FILENO);
    std::string program = REAL_DECODER, file = LONG_CHIME;
    char* arguments[] = {program.data(), file.data(), nullptr};
    char* noEnvironment[] = {nullptr};
    pid_t pid = 0;
    ASSERT_EQ(::posix_spawn(&pid, program.c_str(), &actions, nullptr, arguments, noEnvironment), 0);
    posix_spawn_file_actions_destroy(&actions);
    ::close(ends[1]);
    // Its first bytes in the pipe: it has decoded and waits in its write, for the sound is far
    // more than the pipe holds.
    pollfd written{ends[0], POLLIN, 0};
    ::poll(&written, 1, -1);
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line, seccomp;
    while (std::getline(status, line))
        if (line.starts_with("Seccomp:"))
            seccomp = line;
    // All it needs to write and end is left to it: it ends as a decoder that did its work.
    std::vector<char> all(1 << 16);
    while (::read(ends[0], all.data(), all.size()) > 0) {
    }
    ::close(ends[0]);
    int ended = 0;
    ::waitpid(pid, &ended, 0);
    EXPECT_EQ(seccomp, "Seccomp:\t2");
    EXPECT_TRUE(WIFEXITED(ended) && WEXITSTATUS(ended) == 0)
        << "the decoder ended on signal " << WTERMSIG(ended) << " or with status "
        << WEXITSTATUS(ended);
}

// A decoder that forks a child and leaves it behind, holding the output open, is late; the
// child is killed with it.
TEST(DecoderThatForksAndDetaches, LeavesNothingBehind) {
    Folder folder;
    const std::string path = folder.file("chime.wav", "fork and detach");
    const audio::DecodedSound decoded = decodeWith(MISBEHAVING_DECODER, path);
    EXPECT_EQ(decoded.whyNot, "decoding it did not end within " +
                                  std::to_string(audio::decodingLimit.count()) + " s");
    // A killed process is gone as soon as it is reaped; a left one would never be.
    for (int tries = 0; tries < 1000 && processesNaming(path) > 0; ++tries)
        ::usleep(10000);
    EXPECT_EQ(processesNaming(path), 0) << "a process of the decoder is left";
}

// A header that claims the most frames a chime may have costs what was written, not what it
// claims.
TEST(DecoderOutput, GrowsWithTheSamplesWrittenNotWithTheFramesClaimed) {
    Folder folder;
    const std::string path = folder.file("chime.wav", "a lie within the cap");
    const std::size_t before = peakMemory();
    const audio::DecodedSound decoded = decodeWith(MISBEHAVING_DECODER, path);
    EXPECT_FALSE(decoded.sound.has_value());
    EXPECT_EQ(decoded.whyNot, "the decoder ended with status 0 before it was done");
    const std::size_t claimed = audio::mostSamples * sizeof(float);
    EXPECT_LT(peakMemory() - before, claimed / 4)
        << "bytes more held at the peak for " << claimed << " bytes of samples claimed";
}

// The reason a decoder gives reaches the terminal with every control character replaced.
TEST(DecoderOutput, PrintsTheReasonWithoutItsControlCharacters) {
    Folder folder;
    const std::string path = folder.file("chime.wav", "escapes");
    const audio::DecodedSound decoded = decodeWith(MISBEHAVING_DECODER, path);
    EXPECT_EQ(decoded.whyNot, "it is ?[2J?]0;owned?cleared??and ?31mred");
}
