// The first start's named pipe on Windows: a second start reaches the first through it, has the
// first's windows raised and ends; a caller that says the wrong words, or nothing, is hung up on
// or holds up nobody, and the next start is still answered. The test is the first start; each
// later start is this program again, started with --later, which answers with its exit status
// whether the first raised its windows. Runs on Windows' own platform (under Wine, on Xvfb).
#include "app/FirstInstance.h"
#include "app/LocalSocketWindows.h"
#include "app/StartWords.h"

#include <QApplication>
#include <QEventLoop>
#include <QProcess>
#include <QTimer>
#include <QWidget>
#include <future>
#include <gtest/gtest.h>
#include <thread>

namespace {

constexpr int generously = 30000; // milliseconds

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

TEST_F(FirstStart, AStartWithoutAFirstStartsOnItsOwn) {
    first_.reset();
    EXPECT_EQ(laterStart(), 1);
}

} // namespace

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    if (argc == 2 && std::string(argv[1]) == "--later") {
        const FirstInstance later;
        return later.raisedTheFirst() ? 0 : 1;
    }
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
