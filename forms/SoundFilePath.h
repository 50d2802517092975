#pragma once

#include <QString>

namespace forms {

// Where the media control looks for a sound file named without a folder. The one place that
// turns a bare chime name into a path, so the folders searched are decided here alone.
QString soundFilePath(const QString& name);

} // namespace forms
