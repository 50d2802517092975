#include "SoundFilePath.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace forms {

QStringList soundFolders() {
    QStringList folders{QDir::currentPath(), QStringLiteral(PROGRAM_DATA_FOLDER)};
    if (QCoreApplication::instance())
        folders.append(QCoreApplication::applicationDirPath());
    return folders;
}

QString soundFilePath(const QString& name, const QStringList& folders) {
    for (const QString& folder : folders) {
        QString path = QDir(folder).absoluteFilePath(name);
        const QFileInfo entry(path);
        if (entry.exists() || entry.isSymLink())
            return path;
    }
    return QDir(folders.value(0)).absoluteFilePath(name);
}

} // namespace forms
