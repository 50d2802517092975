#pragma once

#include "SoundOutput.h"

#include <pulse/pulseaudio.h>
#include <string>

namespace audio {

// Plays through the PulseAudio server found the usual way (PULSE_SERVER, or the user's runtime
// folder). Every call to the server is asynchronous, on a PulseAudio main loop thread of its
// own, so that a server that is away or hung costs only the chime it was asked to play:
// - a connection that failed, or whose last chime was not answered in time, is replaced by a
//   fresh one at the next chime, so a server that comes back (or starts late) is used again;
// - a chime is written whole and drained, and its stream stays until the sink has played what
//   it had read of it, so it plays to its last sample;
// - going away only closes sockets and never waits for the server.
class PulseAudioOutput : public SoundOutput {
  public:
    // The server lists the connection under the program's name.
    explicit PulseAudioOutput(std::string programName);
    ~PulseAudioOutput() override;
    PulseAudioOutput(const PulseAudioOutput&) = delete;
    PulseAudioOutput& operator=(const PulseAudioOutput&) = delete;

    void play(std::shared_ptr<const Sound> sound) override;
    void stop() override;

  private:
    // Everything below runs with the main loop locked.
    void connect();
    void dropContext();
    void startStream();
    void dropStream();
    void writeSome(std::size_t bytes);
    void armDeadline(pa_usec_t fromNow);
    void giveUp();

    static void onContextState(pa_context* context, void* self);
    static void onStreamState(pa_stream* stream, void* self);
    static void onWritable(pa_stream* stream, std::size_t bytes, void* self);
    static void onDrained(pa_stream* stream, int success, void* self);
    static void onTimingInfo(pa_stream* stream, int success, void* self);
    static void onDeadline(pa_mainloop_api* api, pa_time_event* event, const struct timeval* tv,
                           void* self);

    const std::string programName_;
    pa_threaded_mainloop* loop_;
    pa_context* context_ = nullptr;
    // The context's last chime did not end in time: the server may hang, so the next chime
    // asks over a fresh connection.
    bool contextUnanswered_ = false;
    pa_stream* stream_ = nullptr;
    pa_operation* drain_ = nullptr;
    pa_operation* timing_ = nullptr;
    pa_time_event* deadline_ = nullptr;
    // The drain is acknowledged and the deadline is when the sink has played the chime out.
    bool playingOut_ = false;
    std::shared_ptr<const Sound> sound_;
    std::size_t written_ = 0; // samples of the sound handed to the stream so far
};

} // namespace audio
