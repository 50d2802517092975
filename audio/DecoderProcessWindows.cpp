#include "DecoderOutput.h"
#include "DecoderProcess.h"
#include "PrivateFile.h"
#include "WindowsSystem.h"

#include <atomic>
#include <cstdio>
#include <io.h>
#include <memory>
#include <vector>
#include <windows.h>

namespace audio {

namespace {

using Clock = std::chrono::steady_clock;

// What the decoder may use at most, far beyond anything a chime file needs: the time limit is
// the program's own (decodingLimit); the processor time it can use within it is bounded again
// by the job, and so is its memory.
constexpr long long cpuTimeLimit = std::chrono::seconds(decodingLimit).count() * 10'000'000LL;
constexpr std::size_t memoryLimit = std::size_t(1) << 30;

// Made at its first use: a test or benchmark may choose before this file's globals are made.
PrivateFile& decoderProgram() {
    static PrivateFile program("porutemika-decoder.exe", X_OK);
    return program;
}

// A pipe of a name no other has: its reading end the program's, overlapped; its writing end
// inheritable, for the decoder alone. Only this process's user may open it, and only here.
struct Pipe {
    Handle reading, writing;
};

std::optional<Pipe> makePipe() {
    static std::atomic<unsigned> made = 0;
    wchar_t name[96];
    std::swprintf(name, std::size(name), L"\\\\.\\pipe\\porutemika-decoder-%lu-%u",
                  GetCurrentProcessId(), made++);
    Pipe pipe;
    pipe.reading = Handle(CreateNamedPipeW(
        name, PIPE_ACCESS_INBOUND | FILE_FLAG_OVERLAPPED | FILE_FLAG_FIRST_PIPE_INSTANCE,
        PIPE_TYPE_BYTE | PIPE_READMODE_BYTE | PIPE_WAIT | PIPE_REJECT_REMOTE_CLIENTS, 1, 0, 1 << 16,
        0, nullptr));
    if (!pipe.reading)
        return std::nullopt;
    SECURITY_ATTRIBUTES inherited{sizeof inherited, nullptr, TRUE};
    pipe.writing =
        Handle(CreateFileW(name, GENERIC_WRITE, 0, &inherited, OPEN_EXISTING, 0, nullptr));
    if (!pipe.writing)
        return std::nullopt;
    return pipe;
}

// The decoder's job: the decoder and nothing else, no child of its own, below the windows'
// priority, no error box where it crashes, killed when the job's last handle closes (this
// process's, however it ends).
Handle makeJob() {
    Handle job(CreateJobObjectW(nullptr, nullptr));
    JOBOBJECT_EXTENDED_LIMIT_INFORMATION limits{};
    JOBOBJECT_BASIC_LIMIT_INFORMATION& basic = limits.BasicLimitInformation;
    basic.LimitFlags = JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE | JOB_OBJECT_LIMIT_PROCESS_TIME |
                       JOB_OBJECT_LIMIT_PROCESS_MEMORY | JOB_OBJECT_LIMIT_ACTIVE_PROCESS |
                       JOB_OBJECT_LIMIT_PRIORITY_CLASS |
                       JOB_OBJECT_LIMIT_DIE_ON_UNHANDLED_EXCEPTION;
    basic.PerProcessUserTimeLimit.QuadPart = cpuTimeLimit;
    basic.ActiveProcessLimit = 1;
    basic.PriorityClass = BELOW_NORMAL_PRIORITY_CLASS;
    limits.ProcessMemoryLimit = memoryLimit;
    if (!job || !SetInformationJobObject(job.get(), JobObjectExtendedLimitInformation, &limits,
                                         sizeof limits))
        return {};
    return job;
}

// One argument as the decoder's command line parser takes it back: quoted, with the
// backslashes before a quote or the end doubled.
void appendQuoted(std::wstring& line, const std::wstring& argument) {
    line += L'"';
    std::size_t backslashes = 0;
    for (const wchar_t c : argument) {
        if (c == L'\\') {
            ++backslashes;
        } else {
            line.append(c == L'"' ? backslashes * 2 + 1 : backslashes, L'\\');
            backslashes = 0;
        }
        line += c;
    }
    line.append(backslashes, L'\\');
    line += L'"';
}

// The running decoder in its job; the whole job is killed when it goes, whatever it was doing.
class Decoder {
  public:
    Decoder(Handle job, Handle process) : job_(std::move(job)), process_(std::move(process)) {}
    ~Decoder() {
        TerminateJobObject(job_.get(), 1);
        WaitForSingleObject(process_.get(), INFINITE);
    }
    Decoder(const Decoder&) = delete;
    Decoder& operator=(const Decoder&) = delete;

    // How it ended, once it has: said when it wrote too little.
    std::string howItEnded() const {
        DWORD status = 0;
        if (WaitForSingleObject(process_.get(), 0) != WAIT_OBJECT_0 ||
            !GetExitCodeProcess(process_.get(), &status))
            return "the decoder stopped writing";
        if (status >= 0xC0000000) {
            char exception[16];
            std::snprintf(exception, sizeof exception, "0x%08lX", status);
            return std::string("the decoder ended on exception ") + exception;
        }
        return "the decoder ended with status " + std::to_string(status);
    }

  private:
    Handle job_;
    Handle process_;
};

// Starts the decoder suspended, puts it in its job, and only then lets it run: no instruction of
// it runs outside the job. The pipe's writing end is its only handle from this process, as its
// standard output; it has no environment and no window.
std::unique_ptr<Decoder> startDecoder(const std::string& program, const std::string& path,
                                      HANDLE output) {
    Handle job = makeJob();
    if (!job)
        return nullptr;
    SIZE_T size = 0;
    InitializeProcThreadAttributeList(nullptr, 1, 0, &size);
    std::vector<unsigned char> storage(size);
    auto* attributes = reinterpret_cast<LPPROC_THREAD_ATTRIBUTE_LIST>(storage.data());
    if (!InitializeProcThreadAttributeList(attributes, 1, 0, &size))
        return nullptr;
    const bool listed = UpdateProcThreadAttribute(attributes, 0, PROC_THREAD_ATTRIBUTE_HANDLE_LIST,
                                                  &output, sizeof output, nullptr, nullptr);
    STARTUPINFOEXW startup{};
    startup.StartupInfo.cb = sizeof startup;
    startup.StartupInfo.dwFlags = STARTF_USESTDHANDLES;
    startup.StartupInfo.hStdOutput = output;
    startup.lpAttributeList = attributes;
    const std::wstring application = toWide(program);
    std::wstring line;
    appendQuoted(line, application);
    line += L' ';
    appendQuoted(line, toWide(path));
    wchar_t noEnvironment[] = {L'\0', L'\0'};
    PROCESS_INFORMATION started{};
    const bool made =
        listed && CreateProcessW(application.c_str(), line.data(), nullptr, nullptr, TRUE,
                                 CREATE_SUSPENDED | CREATE_NO_WINDOW | CREATE_UNICODE_ENVIRONMENT |
                                     EXTENDED_STARTUPINFO_PRESENT,
                                 noEnvironment, nullptr, &startup.StartupInfo, &started);
    DeleteProcThreadAttributeList(attributes);
    if (!made)
        return nullptr;
    Handle process(started.hProcess);
    const Handle thread(started.hThread);
    if (!AssignProcessToJobObject(job.get(), process.get())) {
        TerminateProcess(process.get(), 1);
        WaitForSingleObject(process.get(), INFINITE);
        return nullptr;
    }
    auto decoder = std::make_unique<Decoder>(std::move(job), std::move(process));
    ResumeThread(thread.get());
    return decoder;
}

} // namespace

void setDecoderProgram(std::string path) {
    decoderProgram().choose(std::move(path));
}

std::optional<DecodedSound> decodeInDecoderProcess(const std::string& path,
                                                   const std::function<bool()>& givingUp) {
    const auto deadline = Clock::now() + decodingLimit;
    std::optional<Pipe> pipe = makePipe();
    if (!pipe)
        return DecodedSound{std::nullopt, windowsError("no pipe to a decoder")};
    const std::string program = decoderProgram().path();
    const std::unique_ptr<Decoder> decoder = startDecoder(program, path, pipe->writing.get());
    pipe->writing.reset();
    if (!decoder)
        return DecodedSound{std::nullopt, "the decoder " + program + " cannot be started"};
    return readDecoderOutput(reinterpret_cast<PipeEnd>(pipe->reading.get()), deadline, givingUp,
                             [&decoder] { return decoder->howItEnded(); });
}

} // namespace audio
