// The first start's named pipe on Windows: a second start reaches the first through it, has the
// first's windows raised and ends; a caller that says the wrong words, or nothing, is hung up on
// or holds up nobody, and the next start is still answered. A few callers are heard at once,
// each for a moment: a flood of silent ones holds a few of the first's pipe instances, and once
// they have gone it holds what it held before them. The test is the first start; each later start
// is this program again, started with --later, which answers with its exit status whether the first
// raised its windows, and the flood is this program started with --flood. A later start that a
// stand-in first hangs up on before it has heard it asks again until its wait is over. Runs on
// Windows' own platform (under Wine, on Xvfb).
#include "app/FirstInstance.h"
#include "app/LaterCallers.h"
#include "app/LocalSocketWindows.h"
#include "app/StartWords.h"

#include <QApplication>
#include <QEventLoop>
#include <QProcess>
#include <QTimer>
#include <QWidget>
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <future>
#include <gtest/gtest.h>
#include <string>
#include <thread>
#include <vector>
#include <windows.h>

namespace {

constexpr int generously = 30000; // milliseconds

// Silent callers the flood holds open at once, far more than are heard at once.
constexpr int floodCallers = 200;
// The server ends of pipes this process holds: the first start's instances of its pipe, one for
// each caller it hears and one waiting for the next, and QProcess's pipes to a child. Looked at
// handle by handle, as Wine's GetProcessHandleCount says 0; handles are numbered from the lowest
// free one, in steps of 4. Each instance's event goes with it.
DWORD pipeInstancesHeld() {
    DWORD count = 0;
    for (std::uintptr_t value = 4; value < 16384; value += 4) {
        DWORD flags = 0;
        if (GetNamedPipeInfo(reinterpret_cast<HANDLE>(value), &flags, nullptr, nullptr, nullptr) &&
            (flags & PIPE_SERVER_END))
            ++count;
    }
    return count;
}

local_socket::Handle connected() {
    return local_socket::connectTo(local_socket::pipeName(L"porutemika"),
                                   std::chrono::steady_clock::now() +
                                       std::chrono::milliseconds(generously));
}

// Runs the first start's events until the condition holds; false where it does not in time.
template <typename Condition> bool runUntil(Condition condition) {
    // To look again now and then; coarse, so that it takes no handle of its own.
    QTimer awake;
    awake.start(50);
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(generously);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > end)
            return false;
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    return true;
}

// Starts this program as a later start and waits for its end, the first start's events going
// on meanwhile; its exit status: 0 where the first raised its windows, 1 where it started on
// its own, -1 where it did not end.
int laterStart() {
    QProcess later;
    QEventLoop loop;
    QObject::connect(&later, &QProcess::finished, &loop, &QEventLoop::quit);
    QTimer::singleShot(generously, &loop, &QEventLoop::quit);
    later.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--later")});
    loop.exec();
    if (later.state() != QProcess::NotRunning) {
        later.kill();
        later.waitForFinished();
        return -1;
    }
    return later.exitCode();
}

// What a caller that says the words gets back before it is hung up on, asked on a thread of its
// own while the first start's events go on.
QByteArray answerTo(const QByteArray& words) {
    std::promise<QByteArray> answer;
    std::future<QByteArray> answered = answer.get_future();
    std::thread caller([&answer, &words] {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        const local_socket::Handle pipe =
            local_socket::connectTo(local_socket::pipeName(L"porutemika"), deadline);
        if (!pipe || !local_socket::sendAll(pipe, words, deadline)) {
            answer.set_value("no connection");
            return;
        }
        answer.set_value(local_socket::receive(pipe, 64, deadline));
    });
    while (answered.wait_for(std::chrono::milliseconds(10)) != std::future_status::ready)
        QCoreApplication::processEvents();
    caller.join();
    return answered.get();
}

// Where the stand-in first hangs up on every caller.
constexpr int everyCaller = -1;

// A first start with many callers, which hangs up on the longest heard even where that is a later
// start it has not heard yet: a stand-in on the program's own pipe, on a thread of its own. It
// hangs up on its first hangUps callers before it has heard them (on every one, everyCaller), and
// answers the rest as the program does; its next instance waits before a caller's goes, so that
// the name is never free for the later start to take.
class HangingUpFirst {
  public:
    explicit HangingUpFirst(int hangUps)
        : hangUps_(hangUps), instance_(local_socket::pipeInstance(name(), true)),
          listens_(static_cast<bool>(instance_)), thread_([this] { serve(); }) {}
    ~HangingUpFirst() {
        stop_ = true;
        // Wakes its wait for the next caller.
        const local_socket::Handle waking = connected();
        thread_.join();
    }
    HangingUpFirst(const HangingUpFirst&) = delete;
    HangingUpFirst& operator=(const HangingUpFirst&) = delete;

    bool listens() const { return listens_; }
    int hungUp() const { return hungUp_; }
    int answered() const { return answered_; }

  private:
    static std::wstring name() { return local_socket::pipeName(L"porutemika"); }

    static bool callerCame(const local_socket::Handle& instance) {
        const local_socket::Handle event(CreateEventW(nullptr, TRUE, FALSE, nullptr));
        OVERLAPPED overlapped{};
        overlapped.hEvent = event.get();
        if (ConnectNamedPipe(instance.get(), &overlapped) || GetLastError() == ERROR_PIPE_CONNECTED)
            return true;
        DWORD ignored = 0;
        return GetLastError() == ERROR_IO_PENDING &&
               GetOverlappedResult(instance.get(), &overlapped, &ignored, TRUE);
    }

    // Counted before the instance closes, so that the later start's end comes after the count.
    void serve() {
        local_socket::Handle instance = std::move(instance_);
        while (instance && callerCame(instance) && !stop_) {
            local_socket::Handle next = local_socket::pipeInstance(name(), false);
            if (hangUps_ == everyCaller || hungUp_ < hangUps_) {
                ++hungUp_;
            } else {
                const auto deadline =
                    std::chrono::steady_clock::now() + std::chrono::milliseconds(generously);
                if (local_socket::receive(instance, raiseRequest.size(), deadline) ==
                    raiseRequest) {
                    ++answered_;
                    local_socket::sendAll(instance, raisedAnswer, deadline);
                }
            }
            instance = std::move(next);
        }
    }

    const int hangUps_;
    local_socket::Handle instance_;
    const bool listens_;
    std::atomic<bool> stop_{false};
    std::atomic<int> hungUp_{0};
    std::atomic<int> answered_{0};
    std::thread thread_;
};

class FirstStart : public testing::Test {
  protected:
    void SetUp() override {
        window_.setWindowTitle(QStringLiteral("first"));
        window_.show();
        first_.emplace();
        ASSERT_FALSE(first_->raisedTheFirst()) << "a first start is already there";
    }

    QWidget window_;
    std::optional<FirstInstance> first_;
};

TEST_F(FirstStart, ASecondStartReachesTheFirstThroughThePipe) {
    EXPECT_EQ(laterStart(), 0) << "the second start did not have the first raise its windows";
    EXPECT_EQ(laterStart(), 0) << "the third start did not have the first raise its windows";
}

// A caller that says nothing holds up nobody; one that says other words is hung up on at once.
TEST_F(FirstStart, ACallerSayingNothingOrOtherWordsHoldsUpNobody) {
    const local_socket::Handle silent = local_socket::connectTo(
        local_socket::pipeName(L"porutemika"), std::chrono::steady_clock::now());
    ASSERT_TRUE(silent);
    EXPECT_EQ(answerTo("hello\n"), QByteArray());
    EXPECT_EQ(answerTo(raiseRequest), raisedAnswer);
    EXPECT_EQ(laterStart(), 0);
}

// Callers that say nothing or only part of the request are hung up on after a moment, all heard
// at once: each sees the pipe closed, and the whole request said after that reaches nobody. Once
// they have gone, the first holds the pipe instances it held before them.
TEST_F(FirstStart, CallersThatHangOnAreHungUpOnAfterAMoment) {
    const DWORD before = pipeInstancesHeld();
    const QByteArray firstWords[] = {"", "r", "rai", "raise"};
    std::vector<std::future<bool>> callers;
    for (const QByteArray& words : firstWords)
        callers.push_back(std::async(std::launch::async, [words] {
            const local_socket::Handle pipe = connected();
            const auto deadline =
                std::chrono::steady_clock::now() + std::chrono::milliseconds(generously);
            const bool hungUp = pipe && local_socket::sendAll(pipe, words, deadline) &&
                                local_socket::receive(pipe, 64, deadline).isEmpty() &&
                                !local_socket::sendAll(pipe, raiseRequest, deadline);
            return hungUp;
        }));
    for (std::size_t i = 0; i < callers.size(); ++i) {
        ASSERT_TRUE(runUntil([&] {
            return callers[i].wait_for(std::chrono::seconds(0)) == std::future_status::ready;
        })) << "the caller that said '"
            << firstWords[i].constData() << "' is still heard";
        EXPECT_TRUE(callers[i].get())
            << "the caller that said '" << firstWords[i].constData() << "' was not hung up on";
    }
    EXPECT_TRUE(runUntil([&] { return pipeInstancesHeld() <= before; }))
        << "the first holds " << pipeInstancesHeld() << " instances, " << before
        << " before the callers";
    EXPECT_EQ(laterStart(), 0);
}

// The flood's callers beyond the few heard at once are hung up on as the next ones come, the
// longest heard first: the first holds the instances of a few of them at a time, a later start
// among them still has the windows raised, and once they have gone the first holds what it held
// before them.
TEST_F(FirstStart, AFloodOfSilentCallersHoldsAFewInstancesAndUpNobody) {
    const DWORD before = pipeInstancesHeld();
    {
        QProcess flood;
        flood.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--flood"), QString::number(floodCallers)});
        ASSERT_TRUE(flood.waitForStarted());
        const DWORD started = pipeInstancesHeld();
        flood.write("\n");
        ASSERT_TRUE(runUntil([&] { return flood.canReadLine(); }));
        const QByteArray said = flood.readLine().trimmed();
        ASSERT_EQ(said, QByteArray("flooded ") + QByteArray::number(floodCallers));
        const DWORD flooded = pipeInstancesHeld();
        // One caller more has just come, not yet heard.
        EXPECT_LE(flooded, started + (heardAtOnce + 1))
            << "the first holds " << flooded << " instances in the flood, " << started << " before";
        std::printf("pipe instances: %lu with the flood's process, %lu in the flood\n", started,
                    flooded);
        EXPECT_EQ(laterStart(), 0) << "a later start in the flood did not raise the first";
        flood.closeWriteChannel();
        ASSERT_TRUE(runUntil([&] { return flood.state() == QProcess::NotRunning; }));
    }
    EXPECT_TRUE(runUntil([&] { return pipeInstancesHeld() <= before; }))
        << "the first holds " << pipeInstancesHeld() << " instances, " << before
        << " before the flood";
}

TEST_F(FirstStart, AStartWithoutAFirstStartsOnItsOwn) {
    first_.reset();
    EXPECT_EQ(laterStart(), 1);
}

// A later start the first hangs up on before it has heard it asks again until the first answers
// or its wait is over: answered at last, it has the first raise its windows; hung up on every
// time, it starts on its own.
TEST(HungUpOn, ALaterStartAsksAgainUntilItsWaitIsOver) {
    struct Case {
        int hangUps;
        int status; // laterStart's
    };
    for (const Case& hungUpOn : {Case{1, 0}, Case{2, 0}, Case{everyCaller, 1}}) {
        SCOPED_TRACE(hungUpOn.hangUps == everyCaller
                         ? std::string("hung up on every caller")
                         : "hung up on the first " + std::to_string(hungUpOn.hangUps) + " callers");
        const HangingUpFirst first(hungUpOn.hangUps);
        ASSERT_TRUE(first.listens()) << "another holds the pipe";
        EXPECT_EQ(laterStart(), hungUpOn.status);
        if (hungUpOn.hangUps == everyCaller) {
            EXPECT_GT(first.hungUp(), 1) << "the later start did not ask again";
            EXPECT_EQ(first.answered(), 0);
            std::printf("hung up on every call: asked %d times\n", first.hungUp());
        } else {
            EXPECT_EQ(first.hungUp(), hungUpOn.hangUps);
            EXPECT_EQ(first.answered(), 1);
        }
    }
}

} // namespace

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    if (argc == 2 && std::string(argv[1]) == "--later") {
        const FirstInstance later;
        return later.raisedTheFirst() ? 0 : 1;
    }
    // Told to on its standard input, holds that many silent callers open until it closes.
    if (argc == 3 && std::string(argv[1]) == "--flood") {
        std::getchar();
        std::vector<local_socket::Handle> callers;
        for (int i = 0; i < std::atoi(argv[2]); ++i)
            if (local_socket::Handle pipe = connected())
                callers.push_back(std::move(pipe));
        std::printf("flooded %zu\n", callers.size());
        std::fflush(stdout);
        while (std::getchar() != EOF) {
        }
        return 0;
    }
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
