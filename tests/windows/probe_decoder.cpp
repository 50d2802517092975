// Stands in for the chime decoder in the Windows tests. Its "path" is a command: "report:<handle>"
// writes a byte to the handle's value (the test made a pipe end of that value inheritable) and
// answers, as the reason a file is not played, what it finds of its confinement: its standard
// handles, its environment, its job and the job's limits, whether it may start a process.
// "sleep" and "spin" never end.
#include "audio/DecoderReply.h"

#include <string>
#include <windows.h>

namespace {

bool writeAll(const void* data, std::size_t size) {
    DWORD n = 0;
    return WriteFile(GetStdHandle(STD_OUTPUT_HANDLE), data, static_cast<DWORD>(size), &n,
                     nullptr) &&
           n == size;
}

std::string confinement(const std::wstring& leaked) {
    std::string facts;
    const auto fact = [&facts](const char* name, const std::string& value) {
        facts += std::string(name) + '=' + value + ' ';
    };
    // Whatever the handle's value names here takes a byte: the test sees whether it reached the
    // test's own pipe.
    DWORD n = 0;
    WriteFile(reinterpret_cast<HANDLE>(std::stoull(leaked)), "x", 1, &n, nullptr);
    fact("stdin", GetStdHandle(STD_INPUT_HANDLE) ? "some" : "none");
    fact("stderr", GetStdHandle(STD_ERROR_HANDLE) ? "some" : "none");
    const wchar_t* environment = GetEnvironmentStringsW();
    fact("environment", environment && *environment ? "some" : "empty");
    fact("testsVariable",
         GetEnvironmentVariableW(L"PORUTEMIKA_TESTS_OWN", nullptr, 0) ? "seen" : "unseen");
    BOOL inJob = FALSE;
    IsProcessInJob(GetCurrentProcess(), nullptr, &inJob);
    fact("job", inJob ? "yes" : "no");
    JOBOBJECT_EXTENDED_LIMIT_INFORMATION limits{};
    if (inJob && QueryInformationJobObject(nullptr, JobObjectExtendedLimitInformation, &limits,
                                           sizeof limits, nullptr)) {
        const DWORD flags = limits.BasicLimitInformation.LimitFlags;
        fact("killOnClose", flags & JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE ? "yes" : "no");
        fact("cpu",
             flags & JOB_OBJECT_LIMIT_PROCESS_TIME
                 ? std::to_string(limits.BasicLimitInformation.PerProcessUserTimeLimit.QuadPart)
                 : "none");
        fact("memory", flags & JOB_OBJECT_LIMIT_PROCESS_MEMORY
                           ? std::to_string(limits.ProcessMemoryLimit)
                           : "none");
        fact("processes", flags & JOB_OBJECT_LIMIT_ACTIVE_PROCESS
                              ? std::to_string(limits.BasicLimitInformation.ActiveProcessLimit)
                              : "none");
    }
    wchar_t self[MAX_PATH];
    GetModuleFileNameW(nullptr, self, MAX_PATH);
    std::wstring line = L"probe sleep:";
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION child{};
    const bool started = CreateProcessW(self, line.data(), nullptr, nullptr, FALSE,
                                        CREATE_NO_WINDOW, nullptr, nullptr, &startup, &child);
    if (started) {
        TerminateProcess(child.hProcess, 0);
        CloseHandle(child.hProcess);
        CloseHandle(child.hThread);
    }
    fact("child", started ? "started" : "refused");
    facts.pop_back();
    return facts;
}

} // namespace

int wmain(int argc, wchar_t* argv[]) {
    if (argc != 2)
        return 2;
    const std::wstring argument = argv[1];
    const std::size_t colon = argument.find(L':');
    const std::wstring command = argument.substr(0, colon);
    const std::wstring rest = colon == std::wstring::npos ? L"" : argument.substr(colon + 1);
    if (command == L"report")
        return audio::sendDecoded({std::nullopt, confinement(rest)}, writeAll) ? 0 : 1;
    if (command == L"sleep")
        Sleep(INFINITE);
    if (command == L"spin")
        for (volatile unsigned long spun = 0;;)
            spun = spun + 1;
    return 3;
}
