/*
 * Ends each later start's connection through hangUp, whether its request is complete or wrong, its
 * time is up or newer callers crowd it out.
 */
#include "LaterCallers.h"
#include "StartWords.h"

#include <QTimerEvent>

LaterCaller::LaterCaller(LaterCallers& callers, QObject* parent)
    : QObject(parent), callers_(callers) {
    startTimer(hearingTime);
}

void LaterCaller::hangUp() {
    if (!heard_)
        return;
    heard_ = false;
    close();
    // Finds nothing where the caller was hung up on before add.
    callers_.heard_.remove(this);
    // Deferred, as takeIn or timerEvent may still be running on this object.
    deleteLater();
}

bool LaterCaller::takeIn(bool closed) {
    // The rest of the request may come later; anything else is not worth waiting for.
    if (!closed && raiseRequest.startsWith(received_) && received_.size() < raiseRequest.size())
        return true;
    if (received_ == raiseRequest) {
        callers_.raise_();
        answer();
    }
    hangUp();
    return false;
}

void LaterCaller::timerEvent(QTimerEvent* event) {
    killTimer(event->timerId());
    hangUp();
}

void LaterCallers::add(LaterCaller* caller) {
    heard_.push_back(caller);
    // At nine the longest heard goes; hangUp itself takes it off the list.
    if (heard_.size() > heardAtOnce)
        heard_.front()->hangUp();
}
