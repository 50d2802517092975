#include "LaterStarts.h"

#include <QSocketNotifier>
#include <QTimer>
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

// A later start's connection on the socket. Its descriptor closes as it is hung up on.
class LaterStarts::Caller : public LaterCaller {
  public:
    Caller(Descriptor socket, LaterStarts& starts)
        : LaterCaller(starts.callers_, &starts), socket_(std::move(socket)),
          notifier_(new QSocketNotifier(socket_.get(), QSocketNotifier::Read, this)) {
        connect(notifier_, &QSocketNotifier::activated, this, [this] { hear(); });
    }

    // Hears what has come; false once it has been answered or hung up on.
    bool hear() {
        const auto read = local_socket::receiveReady(socket_, received_, raiseRequest.size());
        return read == local_socket::Read::Nothing || takeIn(read == local_socket::Read::Closed);
    }

  private:
    void answer() override {
        local_socket::sendAll(socket_, raisedAnswer, std::chrono::steady_clock::now());
    }
    void close() override {
        notifier_->setEnabled(false);
        socket_.reset();
    }

    Descriptor socket_;
    QSocketNotifier* notifier_;
};

LaterStarts::LaterStarts(local_socket::Listening listening, QByteArray path,
                         std::function<void()> raise)
    : listening_(std::move(listening)), path_(std::move(path)),
      notifier_(new QSocketNotifier(listening_.socket.get(), QSocketNotifier::Read, this)),
      spare_(spareDescriptor()), callers_(std::move(raise)) {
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
    if (caller->hear())
        callers_.add(caller);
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
