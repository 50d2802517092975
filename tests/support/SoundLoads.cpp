#include "SoundLoads.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QThread>

namespace {

// The loading thread runs only while a load is under way; its name, cut to the 15 characters
// that the system keeps, tells it apart.
bool loadingThreadRuns() {
    const QDir tasks(QStringLiteral("/proc/self/task"));
    for (const QString& task : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile name(tasks.filePath(task) + QStringLiteral("/comm"));
        if (name.open(QIODevice::ReadOnly) && name.readAll().startsWith("QSampleCache::"))
            return true;
    }
    return false;
}

} // namespace

void waitForSoundLoads() {
    const QDeadlineTimer deadline(5000);
    while (loadingThreadRuns() && !deadline.hasExpired()) {
        QCoreApplication::processEvents();
        QThread::msleep(5);
    }
}
