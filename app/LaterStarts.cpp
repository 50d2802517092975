#include "LaterStarts.h"

#include <QSocketNotifier>
#include <cerrno>
#include <sys/socket.h>
#include <unistd.h>

using local_socket::Descriptor;

namespace {

// One later start's connection, until it has said its request or hung up. Its descriptor closes
// with it.
class Caller : public QObject {
  public:
    Caller(Descriptor socket, const std::function<void()>& raise, QObject* parent)
        : QObject(parent), socket_(std::move(socket)),
          notifier_(new QSocketNotifier(socket_.get(), QSocketNotifier::Read, this)) {
        connect(notifier_, &QSocketNotifier::activated, this, [this, raise] { hear(raise); });
    }

  private:
    void hear(const std::function<void()>& raise) {
        const auto read = local_socket::receiveReady(socket_, received_, raiseRequest.size());
        if (read == local_socket::Read::Nothing)
            return;
        // The rest of the request may come later; anything else is not worth waiting for.
        const bool partOfRequest =
            read == local_socket::Read::Some && raiseRequest.startsWith(received_);
        if (partOfRequest && received_.size() < raiseRequest.size())
            return;
        if (received_ == raiseRequest) {
            raise();
            // A few bytes always fit where nothing was sent before: no wait.
            local_socket::sendAll(socket_, raisedAnswer, std::chrono::steady_clock::now());
        }
        hangUp();
    }

    void hangUp() {
        notifier_->setEnabled(false);
        socket_.reset();
        deleteLater();
    }

    Descriptor socket_;
    QSocketNotifier* notifier_;
    QByteArray received_;
};

} // namespace

LaterStarts::LaterStarts(Descriptor listening, QByteArray path, std::function<void()> raise)
    : listening_(std::move(listening)), path_(std::move(path)), raise_(std::move(raise)),
      notifier_(new QSocketNotifier(listening_.get(), QSocketNotifier::Read, this)) {
    connect(notifier_, &QSocketNotifier::activated, this, [this] { acceptWaiting(); });
}

LaterStarts::~LaterStarts() {
    // The file goes before its socket closes, so that no later start meets a file that refuses
    // it; the callers, children, close after.
    notifier_->setEnabled(false);
    unlink(path_.constData());
}

void LaterStarts::acceptWaiting() {
    for (;;) {
        Descriptor caller(
            accept4(listening_.get(), nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK));
        if (caller.isOpen())
            new Caller(std::move(caller), raise_, this);
        else if (errno != EINTR && errno != ECONNABORTED)
            return;
    }
}
