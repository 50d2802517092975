// The chime decoder on Windows: a short-lived process that reads one sound file with libsndfile
// and writes what it decoded to its standard output (DecoderMessage). It runs apart from the
// program so that a file on which libsndfile loops or crashes costs only this process. The
// program confines it: it starts it in a job that bounds its time and memory and kills it with
// the program, and hands it nothing but the pipe it writes to.
#include "DecoderReply.h"
#include "SoundFile.h"
#include "WindowsSystem.h"

#include <windows.h>

namespace {

bool writeAll(const void* data, std::size_t size) {
    HANDLE output = GetStdHandle(STD_OUTPUT_HANDLE);
    const auto* bytes = static_cast<const char*>(data);
    while (size > 0) {
        DWORD n = 0;
        const auto piece = static_cast<DWORD>(std::min<std::size_t>(size, 1 << 20));
        if (!WriteFile(output, bytes, piece, &n, nullptr) || n == 0)
            return false;
        bytes += n;
        size -= n;
    }
    return true;
}

} // namespace

int wmain(int argc, wchar_t* argv[]) {
    // A disk that is not there, or a crash, ends the decoder without asking anyone.
    SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOGPFAULTERRORBOX | SEM_NOOPENFILEERRORBOX);
    if (argc != 2)
        return 2;
    return audio::sendDecoded(audio::readSoundFile(audio::toUtf8(argv[1])), writeAll) ? 0 : 1;
}
