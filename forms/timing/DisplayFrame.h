#pragma once

class QWidget;

namespace forms {

// How long one frame of the program's display lasts, in milliseconds: the frame of the screen
// that shows the widget, but never shorter than a twenty-fifth of a second, television's frame.
// The counts and coins change a hundred times a second, faster than anyone can read them;
// drawing them more often would only take processor time from everything else a school's
// computers run. The length is a prime number of milliseconds, so that it is no whole number of
// a timer's ticks: successive frames then show every moment between two ticks, the coins'
// flicker between two trials as well as a trial's own faces, not always the same one.
int displayFrameMs(const QWidget& widget);
// How much later than due the screen's work may come (DisplayTask.h): half a frame, so that it
// still shows within the frame after.
int displaySlackMs(const QWidget& widget);

} // namespace forms
