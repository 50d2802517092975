/*
 * Cuts the stretch belonging to one sound out of a running recording, measured in recorded
 * samples, with the clock only as an upper bound.
 */
#include "SoundServerRecording.h"

#include "soundserver/MonitorRecording.h"
#include "soundserver/SoundMatch.h"

#include <gtest/gtest.h>

std::vector<float> recordWhile(const soundserver::PrivateSoundServer& server,
                               const std::function<void()>& sound, const std::vector<float>& file,
                               const char* sink) {
    constexpr int generously = 30000; // milliseconds
    soundserver::MonitorRecording recording(server, QString::fromLatin1(sink));
    if (!recording.start()) {
        ADD_FAILURE() << "the monitor could not be recorded";
        return {};
    }
    const auto quiet = static_cast<std::size_t>(soundserver::PrivateSoundServer::rate / 5);
    soundserver::waitFor([&] { return recording.quietFor(quiet); }, generously);
    // Taken before the call, so the onset found below counts from here.
    const std::size_t from = recording.sampleCount();
    sound();
    soundserver::waitFor(
        [&] {
            // Until there is an onset the wait goes on; running out of time is not reported, and
            // what was recorded is still returned.
            const auto samples = recording.samples(from);
            const auto start = soundserver::onset(samples);
            return start && samples.size() >= *start + file.size() + quiet;
        },
        generously);
    return recording.samples(from);
}
