#pragma once

#include "Sound.h"
#include "WindowsSystem.h"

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
    // Hands the device what it has room for; true while the chime goes on, false once the
    // device has played it all, or has failed (gone away).
    bool refill();

  private:
    explicit WasapiStream(std::shared_ptr<const Sound> sound) : sound_(std::move(sound)) {}
    bool write();

    std::shared_ptr<const Sound> sound_;
    std::size_t written_ = 0; // frames handed to the device so far
    Handle bufferEvent_;
    Com<IMMDevice> device_;
    Com<IAudioClient> client_;
    Com<IAudioRenderClient> render_;
    UINT32 bufferFrames_ = 0;
};

} // namespace audio
