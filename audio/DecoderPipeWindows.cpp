#include "DecoderPipe.h"
#include "WindowsSystem.h"

#include <algorithm>
#include <windows.h>

namespace audio {

// The pipe's reading end is overlapped: a read that has not come within the wait is cancelled,
// and what it read before the cancel took is kept.
PipeRead readPipe(PipeEnd end, void* into, std::size_t size, std::chrono::milliseconds wait,
                  std::size_t& got) {
    got = 0;
    HANDLE pipe = reinterpret_cast<HANDLE>(end);
    const Handle event(CreateEventW(nullptr, TRUE, FALSE, nullptr));
    if (!event)
        return PipeRead::Failed;
    OVERLAPPED overlapped{};
    overlapped.hEvent = event.get();
    const auto most = static_cast<DWORD>(std::min<std::size_t>(size, 1 << 20));
    if (!ReadFile(pipe, into, most, nullptr, &overlapped)) {
        const DWORD error = GetLastError();
        if (error == ERROR_BROKEN_PIPE)
            return PipeRead::End;
        if (error != ERROR_IO_PENDING)
            return PipeRead::Failed;
        if (WaitForSingleObject(event.get(), static_cast<DWORD>(wait.count())) != WAIT_OBJECT_0)
            CancelIoEx(pipe, &overlapped);
    }
    DWORD n = 0;
    if (!GetOverlappedResult(pipe, &overlapped, &n, TRUE)) {
        const DWORD error = GetLastError();
        if (error == ERROR_OPERATION_ABORTED)
            return PipeRead::Nothing;
        return error == ERROR_BROKEN_PIPE ? PipeRead::End : PipeRead::Failed;
    }
    got = n;
    return n > 0 ? PipeRead::Some : PipeRead::Nothing;
}

} // namespace audio
