#include "PulseAudioOutput.h"

#include <algorithm>
#include <cstdint>

namespace audio {

namespace {

// How long the server may take to answer a chime before the chime is given up and the
// connection is no longer trusted: far longer than any healthy server takes.
constexpr pa_usec_t answerSlack = 2 * PA_USEC_PER_SEC;
// What the server keeps buffered ahead of what it plays: long, so that a busy machine, which
// may keep this process from refilling it for a while, cannot make a chime stutter. A chime
// still starts soon after its command: it starts once a little of it is there, and the whole
// sound is in memory to be written at once.
constexpr pa_usec_t bufferedAhead = 2 * PA_USEC_PER_SEC;
constexpr pa_usec_t startsWith = 20 * PA_USEC_PER_MSEC;

class Locked {
  public:
    explicit Locked(pa_threaded_mainloop* loop) : loop_(loop) { pa_threaded_mainloop_lock(loop_); }
    ~Locked() { pa_threaded_mainloop_unlock(loop_); }
    Locked(const Locked&) = delete;
    Locked& operator=(const Locked&) = delete;

  private:
    pa_threaded_mainloop* loop_;
};

pa_sample_spec sampleSpecOf(const Sound& sound) {
    return {PA_SAMPLE_FLOAT32NE, static_cast<std::uint32_t>(sound.sampleRate),
            static_cast<std::uint8_t>(sound.channels)};
}

PulseAudioOutput& output(void* self) {
    return *static_cast<PulseAudioOutput*>(self);
}

} // namespace

PulseAudioOutput::PulseAudioOutput(std::string programName)
    : programName_(std::move(programName)), loop_(pa_threaded_mainloop_new()) {
    pa_threaded_mainloop_set_name(loop_, "chime output");
    pa_threaded_mainloop_start(loop_);
}

PulseAudioOutput::~PulseAudioOutput() {
    {
        const Locked locked(loop_);
        dropStream();
        dropContext();
    }
    pa_threaded_mainloop_stop(loop_);
    pa_threaded_mainloop_free(loop_);
}

void PulseAudioOutput::play(std::shared_ptr<const Sound> sound) {
    const Locked locked(loop_);
    dropStream();
    sound_ = std::move(sound);
    written_ = 0;
    const bool usable =
        context_ && !contextUnanswered_ && PA_CONTEXT_IS_GOOD(pa_context_get_state(context_));
    if (!usable)
        connect();
    armDeadline(answerSlack);
    if (context_ && pa_context_get_state(context_) == PA_CONTEXT_READY)
        startStream();
}

void PulseAudioOutput::stop() {
    const Locked locked(loop_);
    dropStream();
}

// Never starts a server of its own: a learner's desktop has one, or the chimes are silent.
void PulseAudioOutput::connect() {
    dropContext();
    contextUnanswered_ = false;
    context_ = pa_context_new(pa_threaded_mainloop_get_api(loop_), programName_.c_str());
    if (!context_)
        return;
    pa_context_set_state_callback(context_, onContextState, this);
    if (pa_context_connect(context_, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0)
        dropContext();
}

void PulseAudioOutput::dropContext() {
    if (!context_)
        return;
    pa_context_set_state_callback(context_, nullptr, nullptr);
    pa_context_disconnect(context_);
    pa_context_unref(context_);
    context_ = nullptr;
}

void PulseAudioOutput::startStream() {
    const pa_sample_spec spec = sampleSpecOf(*sound_);
    stream_ = pa_stream_new(context_, "chime", &spec, nullptr);
    if (!stream_) {
        dropStream();
        return;
    }
    pa_stream_set_state_callback(stream_, onStreamState, this);
    pa_stream_set_write_callback(stream_, onWritable, this);
    const auto unset = static_cast<std::uint32_t>(-1);
    const auto ahead = static_cast<std::uint32_t>(pa_usec_to_bytes(bufferedAhead, &spec));
    const auto start = static_cast<std::uint32_t>(pa_usec_to_bytes(startsWith, &spec));
    const pa_buffer_attr buffer{unset, ahead, start, unset, unset};
    if (pa_stream_connect_playback(stream_, nullptr, &buffer, PA_STREAM_NOFLAGS, nullptr, nullptr) <
        0)
        dropStream();
}

// Also the end of the chime: the sound is let go, and nothing waits for it any more.
void PulseAudioOutput::dropStream() {
    if (deadline_) {
        pa_threaded_mainloop_get_api(loop_)->time_free(deadline_);
        deadline_ = nullptr;
    }
    playingOut_ = false;
    for (pa_operation** operation : {&drain_, &timing_}) {
        if (*operation) {
            pa_operation_cancel(*operation);
            pa_operation_unref(*operation);
            *operation = nullptr;
        }
    }
    if (stream_) {
        pa_stream_set_state_callback(stream_, nullptr, nullptr);
        pa_stream_set_write_callback(stream_, nullptr, nullptr);
        pa_stream_disconnect(stream_);
        pa_stream_unref(stream_);
        stream_ = nullptr;
    }
    sound_.reset();
}

void PulseAudioOutput::writeSome(std::size_t bytes) {
    const std::vector<float>& samples = sound_->samples;
    const auto channels = static_cast<std::size_t>(sound_->channels);
    const std::size_t wholeFrames = bytes / (sizeof(float) * channels) * channels;
    const std::size_t count = std::min(wholeFrames, samples.size() - written_);
    if (count > 0 && pa_stream_write(stream_, samples.data() + written_, count * sizeof(float),
                                     nullptr, 0, PA_SEEK_RELATIVE) < 0) {
        dropStream();
        return;
    }
    written_ += count;
    if (written_ == samples.size() && !drain_)
        drain_ = pa_stream_drain(stream_, onDrained, this);
}

void PulseAudioOutput::armDeadline(pa_usec_t fromNow) {
    timeval at{};
    pa_timeval_add(pa_gettimeofday(&at), fromNow);
    pa_mainloop_api* api = pa_threaded_mainloop_get_api(loop_);
    if (deadline_)
        api->time_restart(deadline_, &at);
    else
        deadline_ = api->time_new(api, &at, onDeadline, this);
}

void PulseAudioOutput::giveUp() {
    dropStream();
    contextUnanswered_ = true;
}

void PulseAudioOutput::onContextState(pa_context* context, void* self) {
    PulseAudioOutput& out = output(self);
    const pa_context_state_t state = pa_context_get_state(context);
    if (state == PA_CONTEXT_READY && out.sound_ && !out.stream_)
        out.startStream();
    else if (!PA_CONTEXT_IS_GOOD(state))
        out.dropStream();
}

void PulseAudioOutput::onStreamState(pa_stream* stream, void* self) {
    PulseAudioOutput& out = output(self);
    const pa_stream_state_t state = pa_stream_get_state(stream);
    if (state == PA_STREAM_READY) {
        const std::size_t frames = out.sound_->frames();
        const auto length = static_cast<pa_usec_t>(frames) * PA_USEC_PER_SEC /
                            static_cast<pa_usec_t>(out.sound_->sampleRate);
        // The drain is acknowledged once the sink has read the chime's end: a sink that reads on
        // a timer as long as its latency, two seconds for a null sink, may do so that long after
        // the chime's length has passed.
        out.armDeadline(length + bufferedAhead + answerSlack);
    } else if (!PA_STREAM_IS_GOOD(state)) {
        out.dropStream();
    }
}

void PulseAudioOutput::onWritable(pa_stream*, std::size_t bytes, void* self) {
    output(self).writeSome(bytes);
}

// The server acknowledges a drain once the sink has read the stream to its end, which a sink
// that renders ahead (by up to seconds) may do long before it plays that end; and the stream's
// going takes back from the sink whatever of it is not played yet. So the stream stays for the
// sink's latency as it stands now.
void PulseAudioOutput::onDrained(pa_stream* stream, int, void* self) {
    PulseAudioOutput& out = output(self);
    pa_operation_unref(out.drain_);
    out.drain_ = nullptr;
    out.timing_ = pa_stream_update_timing_info(stream, onTimingInfo, self);
    if (!out.timing_)
        out.dropStream();
}

void PulseAudioOutput::onTimingInfo(pa_stream* stream, int success, void* self) {
    PulseAudioOutput& out = output(self);
    pa_operation_unref(out.timing_);
    out.timing_ = nullptr;
    const pa_timing_info* timing = success ? pa_stream_get_timing_info(stream) : nullptr;
    if (!timing) {
        out.dropStream();
        return;
    }
    const std::int64_t unread = std::max<std::int64_t>(timing->write_index - timing->read_index, 0);
    const pa_sample_spec* spec = pa_stream_get_sample_spec(stream);
    out.playingOut_ = true;
    out.armDeadline(timing->sink_usec + pa_bytes_to_usec(static_cast<std::uint64_t>(unread), spec));
}

void PulseAudioOutput::onDeadline(pa_mainloop_api*, pa_time_event*, const struct timeval*,
                                  void* self) {
    PulseAudioOutput& out = output(self);
    if (out.playingOut_)
        out.dropStream();
    else
        out.giveUp();
}

} // namespace audio
