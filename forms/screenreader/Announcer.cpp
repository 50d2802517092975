#include "Announcer.h"
#include "ScreenReaderNotices.h"

#include <QWidget>

namespace forms {

Announcer::Announcer(QWidget* window) : QObject(window) {}

void Announcer::announce(const QString& text) {
    text_ = text;
    // A notification is read when it shows; shown anew, it is read anew.
    tellScreenReaders(this, QAccessible::ObjectShow);
}

} // namespace forms
