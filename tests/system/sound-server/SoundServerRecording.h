#pragma once

#include "soundserver/PrivateSoundServer.h"

#include <cstddef>
#include <functional>
#include <vector>

// Records the monitor of the server's sink while `sound` plays: from once the sink has been quiet
// for 200 ms (what an earlier sound left behind is over), until the recording holds the file's
// whole length after the sound's onset and 200 ms more, or half a minute has passed (Wine starts
// slowly on a busy machine). Returns the recording from the moment `sound` was called.
std::vector<float> recordWhile(const soundserver::PrivateSoundServer& server,
                               const std::function<void()>& sound, const std::vector<float>& file,
                               const char* sink = soundserver::PrivateSoundServer::sink);
