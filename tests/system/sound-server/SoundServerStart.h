#pragma once

#include "soundserver/PrivateSoundServer.h"

// Starts the test's sound server. Where none can be started the test cannot run: it is skipped
// with the reason, except under CI (CI set), which has one, where that fails it. Called from a
// fixture's SetUp, a skip skips the test's body too.
void startSoundServerOrSkip(soundserver::PrivateSoundServer& server);
