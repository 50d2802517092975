#pragma once

#include "audio/SoundOutput.h"

#include <memory>
#include <vector>

// Stands in for the sound server while it lives: every media control started from then on plays
// into it, and it keeps what each was told, in order. It can also stop answering, as a hung
// server would, to show that nothing waits for it.
class SoundRecorder {
  public:
    struct Event {
        enum Kind { Play, Stop } kind;
        std::shared_ptr<const audio::Sound> sound; // what a play was handed
    };

    SoundRecorder();
    ~SoundRecorder();
    SoundRecorder(const SoundRecorder&) = delete;
    SoundRecorder& operator=(const SoundRecorder&) = delete;

    std::vector<Event> events() const;
    // The sounds played, oldest first.
    std::vector<std::shared_ptr<const audio::Sound>> played() const;
    // Waits, with the user-interface thread's events running, until the outputs have been told
    // this many things in all; at most a few seconds.
    bool waitForEvents(std::size_t count) const;

    // From now on every play waits until release(): a server that never answers.
    void hang();
    void release();

    // What the recorder and its outputs hold together.
    struct Shared;

  private:
    std::shared_ptr<Shared> shared_;
};
