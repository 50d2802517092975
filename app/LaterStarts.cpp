#include "LaterStarts.h"
#include "HearingLimits.h"

#include <QSocketNotifier>
#include <QTimer>
#include <QTimerEvent>
#include <cerrno>
#include <fcntl.h>
#include <sys/socket.h>

using local_socket::Descriptor;

namespace {

// Connections taken at one wake before the windows' own events have their turn again.
constexpr int acceptedAtOnce = 32;
// Where no caller can be taken (no memory, no descriptor even with the spare), the socket is
// left alone this long rather than waking the program again at once.
constexpr std::chrono::milliseconds listeningPause{100};

Descriptor spareDescriptor() {
    return Descriptor(open("/dev/null", O_RDONLY | O_CLOEXEC));
}

} // namespace

// One later start's connection, until it has said its request, hung up or had its time. Its
// descriptor closes with it.
class LaterStarts::Caller : public QObject {
  public:
    Caller(Descriptor socket, LaterStarts& starts)
        : QObject(&starts), starts_(starts), socket_(std::move(socket)),
          notifier_(new QSocketNotifier(socket_.get(), QSocketNotifier::Read, this)) {
        connect(notifier_, &QSocketNotifier::activated, this, [this] { hear(); });
        startTimer(hearingTime);
    }

    // Hears what has come; false once it has been answered or hung up on.
    bool hear() {
        const auto read = local_socket::receiveReady(socket_, received_, raiseRequest.size());
        if (read == local_socket::Read::Nothing)
            return true;
        // The rest of the request may come later; anything else is not worth waiting for.
        const bool partOfRequest =
            read == local_socket::Read::Some && raiseRequest.startsWith(received_);
        if (partOfRequest && received_.size() < raiseRequest.size())
            return true;
        if (received_ == raiseRequest) {
            starts_.raise_();
            // A few bytes always fit where nothing was sent before: no wait.
            local_socket::sendAll(socket_, raisedAnswer, std::chrono::steady_clock::now());
        }
        hangUp();
        return false;
    }

    void hangUp() {
        if (!socket_.isOpen())
            return;
        notifier_->setEnabled(false);
        socket_.reset();
        starts_.callers_.remove(this);
        deleteLater();
    }

  protected:
    void timerEvent(QTimerEvent* event) override {
        killTimer(event->timerId());
        hangUp();
    }

  private:
    LaterStarts& starts_;
    Descriptor socket_;
    QSocketNotifier* notifier_;
    QByteArray received_;
};

LaterStarts::LaterStarts(local_socket::Listening listening, QByteArray path,
                         std::function<void()> raise)
    : listening_(std::move(listening)), path_(std::move(path)), raise_(std::move(raise)),
      notifier_(new QSocketNotifier(listening_.socket.get(), QSocketNotifier::Read, this)),
      spare_(spareDescriptor()) {
    connect(notifier_, &QSocketNotifier::activated, this, [this] { acceptWaiting(); });
}

LaterStarts::~LaterStarts() {
    // The file goes before its socket closes, so that no later start meets a file that refuses
    // it; the callers, children, close after. A file put in its place by another program, as
    // when this one ended late, is that program's own.
    notifier_->setEnabled(false);
    local_socket::removeIfStill(path_.constData(), listening_.file);
}

void LaterStarts::acceptWaiting() {
    for (int accepted = 0; accepted < acceptedAtOnce; ++accepted) {
        Descriptor caller(
            accept4(listening_.socket.get(), nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK));
        if (caller.isOpen()) {
            hear(std::move(caller));
            continue;
        }
        // With every descriptor taken, the caller is taken on the spare's number and hung up on
        // at once: left in the queue, it would wake the program again and again.
        if ((errno == EMFILE || errno == ENFILE) && spare_.isOpen() && turnAwayOne())
            continue;
        if (errno == EINTR || errno == ECONNABORTED)
            continue;
        if (errno == EAGAIN || errno == EWOULDBLOCK)
            return;
        pauseListening();
        return;
    }
}

void LaterStarts::hear(Descriptor socket) {
    // The runtime folder keeps other users out; should it not, they are not heard either.
    if (!local_socket::peerIsThisUser(socket))
        return;
    auto* caller = new Caller(std::move(socket), *this);
    // A later start has said its request by the time it is taken: it is answered at once.
    if (!caller->hear())
        return;
    callers_.push_back(caller);
    if (callers_.size() > heardAtOnce)
        callers_.front()->hangUp();
}

bool LaterStarts::turnAwayOne() {
    spare_.reset();
    Descriptor caller(accept4(listening_.socket.get(), nullptr, nullptr, SOCK_CLOEXEC));
    const int error = errno;
    const bool taken = caller.isOpen();
    caller.reset();
    spare_ = spareDescriptor();
    errno = error;
    return taken;
}

void LaterStarts::pauseListening() {
    notifier_->setEnabled(false);
    QTimer::singleShot(listeningPause, this, [this] {
        if (!spare_.isOpen())
            spare_ = spareDescriptor();
        notifier_->setEnabled(true);
    });
}
