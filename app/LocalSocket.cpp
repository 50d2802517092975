#include "LocalSocket.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace local_socket {

namespace {

// A full queue of the listening side does not say when it has room again: ask again this often.
constexpr int queueRetryMs = 10;
// Later starts come one at a time, from the person's own clicks.
constexpr int listenQueue = 16;

const sockaddr* asAddress(const sockaddr_un& address) {
    return reinterpret_cast<const sockaddr*>(&address); // NOLINT: the socket calls' own form
}

// Waits until the socket is ready for events or the deadline has passed; false at the deadline.
bool waitUntilReady(const Descriptor& socket, short events, Deadline deadline) {
    for (;;) {
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0)
            return false;
        pollfd ready{socket.get(), events, 0};
        const int count = poll(&ready, 1, static_cast<int>(left.count()));
        if (count > 0)
            return true;
        if (count < 0 && errno != EINTR)
            return false;
    }
}

// The calls below retry where a signal came in between.
ssize_t readOnce(const Descriptor& socket, char* into, std::size_t size) {
    ssize_t count = 0;
    do
        count = read(socket.get(), into, size);
    while (count < 0 && errno == EINTR);
    return count;
}

} // namespace

Descriptor& Descriptor::operator=(Descriptor&& other) noexcept {
    if (this != &other) {
        reset();
        fd_ = other.release();
    }
    return *this;
}

int Descriptor::release() {
    return std::exchange(fd_, -1);
}

void Descriptor::reset() {
    // Closed even when close reports a signal: a retry could close another's descriptor.
    if (fd_ >= 0)
        close(std::exchange(fd_, -1));
}

std::optional<sockaddr_un> addressOf(const QByteArray& path) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (path.isEmpty() || path.contains('\0') ||
        static_cast<std::size_t>(path.size()) >= sizeof(address.sun_path))
        return std::nullopt;
    std::memcpy(address.sun_path, path.constData(), path.size());
    return address;
}

Descriptor streamSocket() {
    return Descriptor(socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
}

Connection connectTo(const Descriptor& socket, const sockaddr_un& address, Deadline deadline) {
    for (;;) {
        if (connect(socket.get(), asAddress(address), sizeof(address)) == 0 || errno == EISCONN)
            return Connection::Made;
        if (errno == ECONNREFUSED)
            return Connection::Refused;
        if (errno == EINPROGRESS) {
            int error = 0;
            socklen_t size = sizeof(error);
            const bool made = waitUntilReady(socket, POLLOUT, deadline) &&
                              getsockopt(socket.get(), SOL_SOCKET, SO_ERROR, &error, &size) == 0;
            if (made && error == ECONNREFUSED)
                return Connection::Refused;
            return made && error == 0 ? Connection::Made : Connection::Failed;
        }
        if (errno != EAGAIN && errno != EINTR)
            return Connection::Failed;
        if (std::chrono::steady_clock::now() >= deadline)
            return Connection::Failed;
        poll(nullptr, 0, queueRetryMs);
    }
}

std::optional<FileIdentity> identityOf(const char* path) {
    struct stat file {};
    if (lstat(path, &file) != 0)
        return std::nullopt;
    return FileIdentity{file.st_dev, file.st_ino, file.st_ctim};
}

void removeIfStill(const char* path, const FileIdentity& file) {
    if (identityOf(path) == file)
        unlink(path);
}

Listening listenAt(const sockaddr_un& address) {
    Descriptor socket = streamSocket();
    if (!socket.isOpen() || bind(socket.get(), asAddress(address), sizeof(address)) != 0)
        return {};
    // The runtime folder is the user's alone already; the file is made so as well. It is this
    // socket's: made just now, before another could replace it.
    const bool made = chmod(address.sun_path, S_IRUSR | S_IWUSR) == 0;
    const std::optional<FileIdentity> file = identityOf(address.sun_path);
    if (!made || !file || listen(socket.get(), listenQueue) != 0) {
        if (file)
            removeIfStill(address.sun_path, *file);
        return {};
    }
    return {std::move(socket), *file};
}

bool peerIsThisUser(const Descriptor& socket) {
    ucred peer{};
    socklen_t size = sizeof(peer);
    return getsockopt(socket.get(), SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0 &&
           size == sizeof(peer) && peer.uid == geteuid();
}

bool sendAll(const Descriptor& socket, const QByteArray& bytes, Deadline deadline) {
    qsizetype sent = 0;
    while (sent < bytes.size()) {
        // A peer gone away is a failed write here, not the end of the program.
        const ssize_t count =
            send(socket.get(), bytes.constData() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (count > 0) {
            sent += count;
            continue;
        }
        const bool retry =
            count < 0 &&
            (errno == EINTR || (errno == EAGAIN && waitUntilReady(socket, POLLOUT, deadline)));
        if (!retry)
            return false;
    }
    return true;
}

QByteArray receive(const Descriptor& socket, qsizetype size, Deadline deadline) {
    QByteArray received;
    while (received.size() < size) {
        const Read read = receiveReady(socket, received, size);
        if (read == Read::Closed ||
            (read == Read::Nothing && !waitUntilReady(socket, POLLIN, deadline)))
            break;
    }
    return received;
}

Read receiveReady(const Descriptor& socket, QByteArray& received, qsizetype size) {
    char buffer[64];
    bool some = false;
    while (received.size() < size) {
        const auto wanted =
            std::min(sizeof(buffer), static_cast<std::size_t>(size - received.size()));
        const ssize_t count = readOnce(socket, buffer, wanted);
        if (count > 0) {
            received.append(buffer, count);
            some = true;
        } else if (count < 0 && errno == EAGAIN) {
            break;
        } else {
            return Read::Closed;
        }
    }
    return some ? Read::Some : Read::Nothing;
}

} // namespace local_socket
