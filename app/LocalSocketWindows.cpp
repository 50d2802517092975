/*
 * Moves short messages between processes of one user over a named pipe. pipeInstance makes the
 * listening end and connectTo opens the other, after which sendAll and receive carry the bytes.
 * The user's SID from the process token goes into the pipe's name, its access list and the owner
 * check, so the three agree. Each transfer starts an overlapped call and hands it to completed, so
 * one deadline covers all the pieces of a message.
 */
#include "LocalSocketWindows.h"

#include <memory>
#include <vector>
#include <windows.h>

#include <aclapi.h>
#include <sddl.h>

namespace local_socket {

namespace {

// Later starts come one at a time, from the person's own clicks: a few bytes each way.
constexpr DWORD bufferSize = 256;

struct LocalFreer {
    void operator()(void* memory) const { LocalFree(memory); }
};

// This process's user.
std::vector<unsigned char> userSid() {
    HANDLE token = nullptr;
    if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token))
        return {};
    DWORD size = 0;
    // Without a buffer this call fails but reports the size needed; a size still 0 means the query
    // itself did not work.
    GetTokenInformation(token, TokenUser, nullptr, 0, &size);
    std::vector<unsigned char> user(size);
    const bool known = size > 0 && GetTokenInformation(token, TokenUser, user.data(), size, &size);
    CloseHandle(token);
    if (!known)
        return {};
    const PSID sid = reinterpret_cast<TOKEN_USER*>(user.data())->User.Sid;
    const auto* bytes = static_cast<const unsigned char*>(sid);
    // The SID lies inside user, which goes on return, so its bytes are copied out.
    return {bytes, bytes + GetLengthSid(sid)};
}

std::wstring userSidText() {
    std::vector<unsigned char> sid = userSid();
    wchar_t* text = nullptr;
    if (sid.empty() || !ConvertSidToStringSidW(sid.data(), &text))
        return {};
    const std::unique_ptr<wchar_t, LocalFreer> freed(text);
    return text;
}

// Waits for the overlapped call to complete up to the deadline; cancels it at the deadline.
bool completed(const Handle& pipe, OVERLAPPED& overlapped, bool started, DWORD& transferred,
               Deadline deadline) {
    // A call that did not finish at once is still under way only with ERROR_IO_PENDING; after
    // another error there is nothing to wait for.
    if (!started && GetLastError() != ERROR_IO_PENDING)
        return false;
    const auto left =
        std::chrono::ceil<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    // Rounded up, 0.4 ms left waits 1 ms; a deadline already passed gives 0, which only checks
    // whether the call is done.
    const auto wait = static_cast<DWORD>(std::max<long long>(0, left.count()));
    if (WaitForSingleObject(overlapped.hEvent, wait) != WAIT_OBJECT_0)
        CancelIoEx(pipe.get(), &overlapped);
    // TRUE waits for the end even of a cancelled call: until then the system may still write to
    // overlapped and the buffer, which live in the caller's frame. A call that finished before the
    // cancel reached it still counts as completed.
    return GetOverlappedResult(pipe.get(), &overlapped, &transferred, TRUE);
}

// Whether the pipe at the other end was made by this user: another user who took the name
// first is not asked anything.
bool isThisUsers(const Handle& pipe) {
    PSID owner = nullptr;
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    if (GetSecurityInfo(pipe.get(), SE_KERNEL_OBJECT, OWNER_SECURITY_INFORMATION, &owner, nullptr,
                        nullptr, nullptr, &descriptor) != ERROR_SUCCESS)
        return false;
    // owner points into descriptor, so this must outlive the comparison below.
    const std::unique_ptr<void, LocalFreer> freed(descriptor);
    std::vector<unsigned char> user = userSid();
    return !user.empty() && owner && EqualSid(owner, user.data());
}

} // namespace

std::wstring pipeName(const wchar_t* program) {
    const std::wstring user = userSidText();
    DWORD session = 0;
    if (user.empty() || !ProcessIdToSessionId(GetCurrentProcessId(), &session))
        return {};
    return std::wstring(L"\\\\.\\pipe\\") + program + L'-' + std::to_wstring(session) + L'-' + user;
}

Handle pipeInstance(const std::wstring& name, bool first) {
    // Owned by the user and open to the user alone: no group, not the administrators.
    const std::wstring user = userSidText();
    // O: names the user as owner, which isThisUsers compares on the connecting side; an elevated
    // process could otherwise own the pipe as the administrators group. P keeps inherited entries
    // out.
    const std::wstring sddl = L"O:" + user + L"D:P(A;;GA;;;" + user + L")";
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    if (user.empty() || !ConvertStringSecurityDescriptorToSecurityDescriptorW(
                            sddl.c_str(), SDDL_REVISION_1, &descriptor, nullptr))
        return {};
    const std::unique_ptr<void, LocalFreer> freed(descriptor);
    SECURITY_ATTRIBUTES security{sizeof security, descriptor, FALSE};
    const DWORD openMode =
        PIPE_ACCESS_DUPLEX | FILE_FLAG_OVERLAPPED | (first ? FILE_FLAG_FIRST_PIPE_INSTANCE : 0);
    return Handle(CreateNamedPipeW(name.c_str(), openMode,
                                   PIPE_TYPE_BYTE | PIPE_READMODE_BYTE | PIPE_REJECT_REMOTE_CLIENTS,
                                   PIPE_UNLIMITED_INSTANCES, bufferSize, bufferSize, 0, &security));
}

Handle connectTo(const std::wstring& name, Deadline deadline) {
    for (;;) {
        Handle pipe(CreateFileW(name.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                                OPEN_EXISTING, FILE_FLAG_OVERLAPPED, nullptr));
        if (pipe)
            return isThisUsers(pipe) ? std::move(pipe) : Handle();
        // Every instance is taken: the first start makes another as it takes each caller.
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        // A wait of 0 would mean the pipe's default time-out, so a spent deadline ends here. A
        // successful wait reserves nothing: another caller may take the instance first, hence the
        // loop.
        if (GetLastError() != ERROR_PIPE_BUSY || left.count() <= 0 ||
            !WaitNamedPipeW(name.c_str(), static_cast<DWORD>(left.count())))
            return {};
    }
}

unsigned long serverProcessId(const Handle& pipe) {
    ULONG process = 0;
    return GetNamedPipeServerProcessId(pipe.get(), &process) ? process : 0;
}

bool sendAll(const Handle& pipe, const QByteArray& bytes, Deadline deadline) {
    // One manual-reset event serves every piece, since each WriteFile resets it on starting. Empty
    // bytes skip the loop and count as sent.
    const Handle event(CreateEventW(nullptr, TRUE, FALSE, nullptr));
    qsizetype sent = 0;
    while (event && sent < bytes.size()) {
        OVERLAPPED overlapped{};
        overlapped.hEvent = event.get();
        DWORD count = 0;
        const bool started =
            WriteFile(pipe.get(), bytes.constData() + sent, static_cast<DWORD>(bytes.size() - sent),
                      nullptr, &overlapped);
        if (!completed(pipe, overlapped, started, count, deadline) || count == 0)
            return false;
        sent += count;
    }
    return sent == bytes.size();
}

QByteArray receive(const Handle& pipe, qsizetype size, Deadline deadline) {
    const Handle event(CreateEventW(nullptr, TRUE, FALSE, nullptr));
    QByteArray received;
    char buffer[64];
    while (event && received.size() < size) {
        OVERLAPPED overlapped{};
        overlapped.hEvent = event.get();
        // Never asks beyond size: for 100 bytes it wants at most 64, then 36 if all 64 came, and
        // later bytes stay in the pipe.
        const auto wanted = static_cast<DWORD>(
            std::min<qsizetype>(static_cast<qsizetype>(sizeof buffer), size - received.size()));
        DWORD count = 0;
        const bool started = ReadFile(pipe.get(), buffer, wanted, nullptr, &overlapped);
        // What came before a failure is still returned, so the caller must check the length.
        if (!completed(pipe, overlapped, started, count, deadline) || count == 0)
            break;
        received.append(buffer, count);
    }
    return received;
}

} // namespace local_socket
