#include "Chimes.h"

#include <QFile>

QString builtChimePath(const QString& name) {
    return QStringLiteral(CHIME_FOLDER "/") + name;
}

bool copyBuiltChime(const QString& name, const QString& as) {
    return QFile::copy(builtChimePath(name), as);
}

bool copyBuiltChimes() {
    return copyBuiltChime(QStringLiteral("pinpon.wav"), QStringLiteral("pinpon.wav")) &&
           copyBuiltChime(QStringLiteral("endpinpon.wav"), QStringLiteral("endpinpon.wav"));
}

QStringList chimeSequence(const QString& file) {
    return {QStringLiteral("Command=Stop"), QStringLiteral("Command=Close"),
            QStringLiteral("FileName=") + file, QStringLiteral("Command=Open"),
            QStringLiteral("Command=Sound")};
}

QStringList assignmentsOf(const forms::MMControl& control) {
    return {control.assignments().begin(), control.assignments().end()};
}
