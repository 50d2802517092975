#include "FirstInstance.h"
#include "LaterStartsWindows.h"
#include "LocalSocketWindows.h"
#include "RaiseWindows.h"

#include <QGuiApplication>
#include <windows.h>

// The windows share the user's session: its pipe is the channel. Platforms with no desktop of
// their own (offscreen) start every time.
bool FirstInstance::findChannel() {
    if (QGuiApplication::platformName() != QStringLiteral("windows"))
        return false;
    channel_ = QString::fromStdWString(local_socket::pipeName(L"" PORUTEMIKA_NAME));
    return !channel_.isEmpty();
}

// The first start may bring its windows to the front only if this one, which the person just
// started and so may, lets it.
FirstInstance::Answer FirstInstance::askOnce(std::chrono::steady_clock::time_point deadline) {
    const local_socket::Handle pipe = local_socket::connectTo(channel_.toStdWString(), deadline);
    if (!pipe)
        return Answer::None;
    if (const unsigned long first = local_socket::serverProcessId(pipe))
        AllowSetForegroundWindow(first);
    const bool raised = local_socket::sendAll(pipe, raiseRequest, deadline) &&
                        local_socket::receive(pipe, raisedAnswer.size(), deadline) == raisedAnswer;
    return raised ? Answer::Raised : Answer::HungUp;
}

// A first start that holds the pipe but did not answer keeps it; this one then answers nobody.
void FirstInstance::answerLaterStarts() {
    laterStarts_ = LaterStarts::listen(channel_.toStdWString(), raiseWindows);
}
