#pragma once

#include "Sound.h"
#include "WindowsSystem.h"

#include <cstdint>
#include <memory>
#include <utility>
#include <windows.h>

#include <audioclient.h>
#include <mmdeviceapi.h>

namespace audio {

// A COM interface pointer that releases what it holds.
template <typename T> class Com {
  public:
    Com() = default;
    ~Com() { reset(); }
    Com(const Com&) = delete;
    Com& operator=(const Com&) = delete;
    T* operator->() const { return p_; }
    T* get() const { return p_; }
    explicit operator bool() const { return p_ != nullptr; }
    T** put() {
        reset();
        return &p_;
    }
    void reset() {
        if (p_)
            std::exchange(p_, nullptr)->Release();
    }

  private:
    T* p_ = nullptr;
};

// One chime's stream on the default device in WASAPI's shared mode, from its first sample to
// its last. Every call waits on the audio service: made on the output's own thread only.
class WasapiStream {
  public:
    // Opens the device and fills the buffer; nothing plays until start().
    static std::unique_ptr<WasapiStream> open(IMMDeviceEnumerator& devices,
                                              std::shared_ptr<const Sound> sound);
    ~WasapiStream() {
        if (client_)
            client_->Stop();
    }
    WasapiStream(const WasapiStream&) = delete;
    WasapiStream& operator=(const WasapiStream&) = delete;

    HANDLE bufferEvent() const { return bufferEvent_.get(); }
    bool start() { return SUCCEEDED(client_->Start()); }
    // Fills the room the buffer has: with the chime, and once it is all there, with silence,
    // so that the device never runs dry (nor plays what it played before) while the chime's
    // end is still on its way to the speaker. True while it is, false once the device has
    // played it all, or has failed (gone away).
    bool refill();

  private:
    explicit WasapiStream(std::shared_ptr<const Sound> sound) : sound_(std::move(sound)) {}
    bool write(UINT32 room);

    std::shared_ptr<const Sound> sound_;
    std::size_t written_ = 0;         // the chime's frames handed to the device so far
    std::uint64_t handed_ = 0;        // the frames handed in all, the silence after the chime too
    std::uint64_t latencyFrames_ = 0; // from the device's taking a frame to its sounding
    Handle bufferEvent_;
    Com<IMMDevice> device_;
    Com<IAudioClient> client_;
    Com<IAudioRenderClient> render_;
    UINT32 bufferFrames_ = 0;
};

} // namespace audio
