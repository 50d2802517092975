#pragma once

// Waits until Qt Multimedia has no sound file loading, at most a few seconds. A process that
// ends while its loading thread is still at work leaves that load's objects behind, which the
// leak checker then reports.
void waitForSoundLoads();
