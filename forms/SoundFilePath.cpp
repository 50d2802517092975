/*
 * Lists the folders searched for sound files, first choice first.
 */
#include "SoundFilePath.h"

#include <QCoreApplication>
#include <QDir>

namespace forms {

QStringList soundFolders() {
    QStringList folders{QDir::currentPath(), QStringLiteral(PROGRAM_DATA_FOLDER)};
    // The executable's folder can be asked for only once an application object exists.
    if (QCoreApplication::instance())
        folders.append(QCoreApplication::applicationDirPath());
    return folders;
}

} // namespace forms
