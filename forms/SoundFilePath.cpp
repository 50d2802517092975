#include "SoundFilePath.h"

#include <QDir>

namespace forms {

QString soundFilePath(const QString& name) {
    return QDir::current().absoluteFilePath(name);
}

} // namespace forms
