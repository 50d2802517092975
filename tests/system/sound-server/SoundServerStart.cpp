/*
 * Turns a server's failure to start into a failed or skipped test.
 */
#include "SoundServerStart.h"

#include <gtest/gtest.h>

void startSoundServerOrSkip(soundserver::PrivateSoundServer& server) {
    const QString why = server.start();
    if (why.isEmpty())
        return;
    // FAIL returns from here, so the skip is reached only without CI.
    if (qEnvironmentVariableIsSet("CI"))
        FAIL() << "no sound server: " << why.toStdString();
    GTEST_SKIP() << "no sound server: " << why.toStdString();
}
