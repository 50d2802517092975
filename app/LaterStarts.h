#pragma once

#include "LaterCallers.h"
#include "LocalSocket.h"
#include "StartWords.h"

#include <QObject>
#include <functional>

class QSocketNotifier;

// The first start's ear for later ones: each connection of this user that says raiseRequest has
// the windows raised and gets raisedAnswer; one that says anything else, or of another user, is
// hung up on. Nothing a connection sends, or does not send, holds up the windows: a few callers
// are heard at once, each for a moment, and a caller the program has no descriptor left for is
// hung up on at once. The socket file goes with it, unless another has taken its place.
class LaterStarts : public QObject {
  public:
    LaterStarts(local_socket::Listening listening, QByteArray path, std::function<void()> raise);
    ~LaterStarts() override;
    LaterStarts(const LaterStarts&) = delete;
    LaterStarts& operator=(const LaterStarts&) = delete;

  private:
    class Caller;

    void acceptWaiting();
    void hear(local_socket::Descriptor socket);
    // Takes the next caller on the spare's number and hangs up on it; false, with accept4's
    // error, where there was none to take.
    bool turnAwayOne();
    void pauseListening();

    local_socket::Listening listening_;
    QByteArray path_;
    QSocketNotifier* notifier_;
    // Closed for a moment where every descriptor is taken, to accept a caller and hang up on it.
    local_socket::Descriptor spare_;
    LaterCallers callers_;
};
