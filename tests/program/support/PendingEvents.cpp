/*
 * Handles waiting events, then the deferred deletions that processEvents leaves queued.
 */
#include "PendingEvents.h"

#include <QCoreApplication>

void processPendingEvents() {
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
