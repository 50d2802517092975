#pragma once

#include "LaterCallers.h"
#include "LocalSocketWindows.h"
#include "StartWords.h"

#include <QObject>
#include <functional>
#include <memory>

class QWinEventNotifier;

// The first start's ear for later ones on Windows: an instance of the pipe always waits for the
// next caller, and each caller that says raiseRequest has the windows raised and gets
// raisedAnswer; one that says anything else is hung up on. Every wait is overlapped and ends in
// the event loop, and a few callers are heard at once, each for a moment, so nothing a caller
// sends, or does not send, holds up the windows or their handles. The pipe goes with it.
class LaterStarts : public QObject {
  public:
    // Listening at the pipe of that name; none where another process holds the name.
    static std::unique_ptr<LaterStarts> listen(std::wstring name, std::function<void()> raise);
    ~LaterStarts() override;
    LaterStarts(const LaterStarts&) = delete;
    LaterStarts& operator=(const LaterStarts&) = delete;

  private:
    struct Waiting; // the instance waiting for a caller, its overlapped call and its event
    class Caller;

    LaterStarts(std::wstring name, std::function<void()> raise);
    // Lets the instance wait for its caller; false where it cannot.
    bool await(local_socket::Handle instance);
    void callerCame();

    std::wstring name_;
    std::unique_ptr<Waiting> waiting_;
    QWinEventNotifier* notifier_ = nullptr;
    LaterCallers callers_;
};
