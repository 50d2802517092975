#pragma once

#include <QByteArray>
#include <chrono>
#include <ctime>
#include <optional>
#include <sys/types.h>
#include <sys/un.h>

// The few calls the first start and a later one talk through: a stream socket on a file of the
// user's runtime folder. Every descriptor is closed on exec and never blocks; a wait is a wait
// for readiness up to a deadline.
namespace local_socket {

using Deadline = std::chrono::steady_clock::time_point;

// A descriptor that closes when it goes.
class Descriptor {
  public:
    Descriptor() = default;
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() { reset(); }
    Descriptor(Descriptor&& other) noexcept : fd_(other.release()) {}
    Descriptor& operator=(Descriptor&& other) noexcept;
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;

    int get() const { return fd_; }
    bool isOpen() const { return fd_ >= 0; }
    int release();
    void reset();

  private:
    int fd_ = -1;
};

// The address of the socket file at path; none where the path does not fit an address.
std::optional<sockaddr_un> addressOf(const QByteArray& path);

enum class Connection { Made, Refused, Failed };
// Connects to the socket at address, waiting for room in its queue up to the deadline.
// Refused: a file is there, but nothing listens on it.
Connection connectTo(const Descriptor& socket, const sockaddr_un& address, Deadline deadline);

// Which file a path names, told apart from one put at the same path later: where the file system
// gives a new file the number of one removed, its change time still differs.
struct FileIdentity {
    dev_t device = 0;
    ino_t inode = 0;
    timespec changed{};
    bool operator==(const FileIdentity& other) const {
        return device == other.device && inode == other.inode &&
               changed.tv_sec == other.changed.tv_sec && changed.tv_nsec == other.changed.tv_nsec;
    }
};
// The file at path itself (a link is not followed); none where there is no file.
std::optional<FileIdentity> identityOf(const char* path);
// Removes the file at path where it is still the one identified, never one that another process
// has put in its place since.
void removeIfStill(const char* path, const FileIdentity& file);

// A new stream socket, or a closed descriptor where none could be made.
Descriptor streamSocket();
// A listening socket and the file it was bound to.
struct Listening {
    Descriptor socket;
    FileIdentity file;
};
// A socket listening at address, its file only this user's; closed where the file could not be
// made (another holds the name) or not made private, which then is not left behind.
Listening listenAt(const sockaddr_un& address);

// True where the process that connected the socket's other end runs as this process's user.
bool peerIsThisUser(const Descriptor& socket);

// Writes all of bytes, waiting for room up to the deadline.
bool sendAll(const Descriptor& socket, const QByteArray& bytes, Deadline deadline);
// Reads until size bytes are in, the peer closes or the deadline passes.
QByteArray receive(const Descriptor& socket, qsizetype size, Deadline deadline);

enum class Read { Some, Nothing, Closed };
// Adds to received what has come without waiting, up to size bytes in all. Closed: the peer
// closed, or the socket failed.
Read receiveReady(const Descriptor& socket, QByteArray& received, qsizetype size);

} // namespace local_socket
