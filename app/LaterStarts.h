#pragma once

#include "LocalSocket.h"
#include "StartWords.h"

#include <QObject>
#include <functional>

class QSocketNotifier;

// The first start's ear for later ones: each connection that says raiseRequest has the windows
// raised and gets raisedAnswer; one that says anything else is hung up on. Nothing a connection
// sends, or does not send, holds up the windows. The socket file goes with it.
class LaterStarts : public QObject {
  public:
    LaterStarts(local_socket::Descriptor listening, QByteArray path, std::function<void()> raise);
    ~LaterStarts() override;
    LaterStarts(const LaterStarts&) = delete;
    LaterStarts& operator=(const LaterStarts&) = delete;

  private:
    void acceptWaiting();

    local_socket::Descriptor listening_;
    QByteArray path_;
    std::function<void()> raise_;
    QSocketNotifier* notifier_;
};
