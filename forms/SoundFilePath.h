#pragma once

#include <QStringList>

namespace forms {

// Where the media control looks for a sound file named without a folder, first to last: the
// current folder, so that a teacher's own chime there wins; the program's installed data folder;
// the folder of the executable, where the build puts the chimes. The one place that says which
// folders are searched; the search itself (audio::chimeFilePath) runs on the sound thread.
QStringList soundFolders();

} // namespace forms
