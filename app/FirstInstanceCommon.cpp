#include "FirstInstance.h"
// Each platform's ear for later starts, whose end the first start's end brings.
#ifdef _WIN32
#include "LaterStartsWindows.h"
#else
#include "LaterStarts.h"
#endif

#include <thread>

namespace {

// A start that waits longer than this for the first one's answer starts on its own.
constexpr std::chrono::seconds answerWait{10};
// A start the first hung up on before it answered asks again after this pause.
constexpr std::chrono::milliseconds askAgainAfter{20};

} // namespace

FirstInstance::FirstInstance() {
    if (!findChannel())
        return;
    raised_ = askTheFirst();
    if (!raised_)
        answerLaterStarts();
}

FirstInstance::~FirstInstance() = default;

bool FirstInstance::askTheFirst() {
    const auto deadline = std::chrono::steady_clock::now() + answerWait;
    // A first start with many callers at once may hang up on this one before it has heard it:
    // this one asks again, until the first answers or the wait is over.
    for (;;) {
        const Answer answer = askOnce(deadline);
        if (answer != Answer::HungUp || std::chrono::steady_clock::now() >= deadline)
            return answer == Answer::Raised;
        std::this_thread::sleep_for(askAgainAfter);
    }
}
