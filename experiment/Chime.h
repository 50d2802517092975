#pragma once

#include <QString>

namespace forms {
class MMControl;
}

// Plays a chime file through the media control: stops and closes whatever an earlier chime left
// open, opens the file and sounds it from its start. Returns at once, before the chime ends;
// a missing or unplayable file is silent.
void playChime(forms::MMControl& control, const QString& file);
