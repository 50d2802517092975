#pragma once

#include <QString>
#include <QStringList>

namespace forms {

// Where the media control looks for a sound file named without a folder, first to last: the
// current folder, so that a teacher's own chime there wins; the program's installed data folder;
// the folder of the executable, where the build puts the chimes. The one place that turns a bare
// chime name into a path, so the folders searched are decided here alone.
QStringList soundFolders();

// The named file in the first of the folders that holds anything by that name, or in the first
// folder when none does. What is found is not looked into here: a bad file in the current
// folder still wins, and stays silent.
QString soundFilePath(const QString& name, const QStringList& folders = soundFolders());

} // namespace forms
