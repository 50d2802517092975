#include "app/LaterStarts.h"
#include "app/LocalSocket.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <cerrno>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/resource.h>
#include <vector>

namespace {

using local_socket::Descriptor;
using Clock = std::chrono::steady_clock;

// Only to end a test that went wrong; nothing waits this long where it works.
constexpr std::chrono::seconds liveness{30};

// The limit of open files a desktop session starts programs with.
constexpr rlim_t sessionFileLimit = 1024;

// This process at the session's limit of open files, until it goes.
class SessionFileLimit {
  public:
    SessionFileLimit() {
        getrlimit(RLIMIT_NOFILE, &before_);
        rlimit limited = before_;
        limited.rlim_cur = std::min(sessionFileLimit, before_.rlim_max);
        setrlimit(RLIMIT_NOFILE, &limited);
    }
    ~SessionFileLimit() { setrlimit(RLIMIT_NOFILE, &before_); }
    SessionFileLimit(const SessionFileLimit&) = delete;
    SessionFileLimit& operator=(const SessionFileLimit&) = delete;

  private:
    rlimit before_{};
};

// Every descriptor this process may still open, taken until the list goes.
std::vector<Descriptor> takeEveryDescriptor() {
    std::vector<Descriptor> taken;
    for (;;) {
        Descriptor fd(open("/dev/null", O_RDONLY | O_CLOEXEC));
        if (!fd.isOpen())
            break;
        taken.push_back(std::move(fd));
    }
    EXPECT_EQ(errno, EMFILE);
    return taken;
}

// Runs the event loop until the socket's other end has hung up; false where it has not by the
// liveness bound. The loop needs an event now and then to look at the socket again.
bool runUntilHungUp(const Descriptor& socket) {
    const auto end = Clock::now() + liveness;
    while (Clock::now() < end) {
        pollfd ready{socket.get(), POLLIN, 0};
        char byte = 0;
        if (poll(&ready, 1, 0) == 1 && read(socket.get(), &byte, 1) == 0)
            return true;
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    return false;
}

struct Listener {
    QTemporaryDir folder;
    QByteArray path = QFile::encodeName(folder.filePath(QStringLiteral("socket")));
    sockaddr_un address = *local_socket::addressOf(path);
};

Descriptor connectedTo(const sockaddr_un& address) {
    Descriptor socket = local_socket::streamSocket();
    EXPECT_EQ(local_socket::connectTo(socket, address, Clock::now() + liveness),
              local_socket::Connection::Made);
    return socket;
}

} // namespace

// A later start that comes when the program has no descriptor left to take it with is hung up on
// at once rather than left in the queue, where it would wake the program again and again; so is
// the next one, and once there are descriptors again a later start raises the windows as ever.
TEST(LaterStarts, HangUpOnCallersThatComeWithNoDescriptorLeftAndAnswerOnceThereAre) {
    const Listener listener;
    int raised = 0;
    const LaterStarts starts(local_socket::listenAt(listener.address), listener.path,
                             [&raised] { ++raised; });
    // Started while there are descriptors: the sanitizers' checks of a call need one.
    QTimer awake;
    awake.start(100);
    const SessionFileLimit limit;
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        const Descriptor caller = local_socket::streamSocket();
        const std::vector<Descriptor> taken = takeEveryDescriptor();
        ASSERT_EQ(local_socket::connectTo(caller, listener.address, Clock::now() + liveness),
                  local_socket::Connection::Made);
        EXPECT_TRUE(runUntilHungUp(caller)) << "a caller stayed in the queue";
    }
    const Descriptor later = connectedTo(listener.address);
    ASSERT_TRUE(local_socket::sendAll(later, raiseRequest, Clock::now() + liveness));
    EXPECT_TRUE(runUntilHungUp(later));
    EXPECT_EQ(raised, 1);
}
