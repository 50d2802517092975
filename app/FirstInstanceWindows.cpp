#include "FirstInstance.h"
#include "LaterStartsWindows.h"
#include "LocalSocketWindows.h"
#include "RaiseWindows.h"

#include <QGuiApplication>
#include <windows.h>

namespace {

// A start that waits longer than this for the first one's answer starts on its own.
constexpr std::chrono::seconds answerWait{10};

std::wstring pipeName() {
    return local_socket::pipeName(L"" PORUTEMIKA_NAME);
}

} // namespace

// The windows share the user's session: its pipe is the channel. Platforms with no desktop of
// their own (offscreen) start every time.
FirstInstance::FirstInstance() {
    if (QGuiApplication::platformName() != QStringLiteral("windows") || pipeName().empty())
        return;
    raised_ = askTheFirst();
    if (!raised_)
        answerLaterStarts();
}

FirstInstance::~FirstInstance() = default;

// The first start may bring its windows to the front only if this one, which the person just
// started and so may, lets it.
bool FirstInstance::askTheFirst() {
    const auto deadline = std::chrono::steady_clock::now() + answerWait;
    const local_socket::Handle pipe = local_socket::connectTo(pipeName(), deadline);
    if (!pipe)
        return false;
    if (const unsigned long first = local_socket::serverProcessId(pipe))
        AllowSetForegroundWindow(first);
    return local_socket::sendAll(pipe, raiseRequest, deadline) &&
           local_socket::receive(pipe, raisedAnswer.size(), deadline) == raisedAnswer;
}

// A first start that holds the pipe but did not answer keeps it; this one then answers nobody.
void FirstInstance::answerLaterStarts() {
    laterStarts_ = LaterStarts::listen(pipeName(), raiseWindows);
}
