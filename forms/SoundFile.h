#pragma once

#include <QString>
#include <chrono>
#include <optional>

namespace forms {

// What the header of a playable wave file says about its sound.
struct SoundFileInfo {
    int channels = 0;
    int sampleRate = 0;
    int bitsPerSample = 0;
    qint64 dataBytes = 0;

    std::chrono::milliseconds length() const;
};

// Looks at the named file without ever blocking the caller: a name that is not a readable
// regular file of at most 16 MiB holding a complete PCM wave gives nothing. Named pipes and
// devices are never opened, and only the header chunks are read.
std::optional<SoundFileInfo> inspectSoundFile(const QString& name);

} // namespace forms
