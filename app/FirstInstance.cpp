#include "FirstInstance.h"
#include "LaterStarts.h"
#include "LocalSocket.h"
#include "RaiseWindows.h"

#include <QFile>
#include <QGuiApplication>
#include <QRegularExpression>
#include <QStandardPaths>
#include <unistd.h>

namespace {

// A start that waits longer than this for the first one's answer starts on its own.
constexpr std::chrono::seconds answerWait{10};

// The display the windows go to, as a part of a file name; empty where there is none to share.
QString displayName() {
    const QString platform = QGuiApplication::platformName();
    QString display;
    if (platform == QStringLiteral("xcb"))
        display = qEnvironmentVariable("DISPLAY");
    else if (platform == QStringLiteral("wayland"))
        display = qEnvironmentVariable("WAYLAND_DISPLAY", QStringLiteral("wayland-0"));
    if (display.isEmpty())
        return {};
    static const QRegularExpression unsafe(QStringLiteral("[^A-Za-z0-9._-]"));
    return platform + u'-' + display.replace(unsafe, QStringLiteral("_"));
}

} // namespace

FirstInstance::FirstInstance() {
    const QString display = displayName();
    const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (display.isEmpty() || runtime.isEmpty())
        return;
    path_ = QFile::encodeName(runtime + QStringLiteral("/" PORUTEMIKA_NAME "-") + display);
    if (!local_socket::addressOf(path_))
        return;
    raised_ = askTheFirst();
    if (!raised_)
        answerLaterStarts();
}

FirstInstance::~FirstInstance() = default;

bool FirstInstance::askTheFirst() {
    const auto deadline = std::chrono::steady_clock::now() + answerWait;
    const local_socket::Descriptor socket = local_socket::streamSocket();
    if (!socket.isOpen())
        return false;
    const auto connection =
        local_socket::connectTo(socket, *local_socket::addressOf(path_), deadline);
    // A socket that a first start left when it ended without closing it answers nobody.
    if (connection == local_socket::Connection::Refused)
        unlink(path_.constData());
    if (connection != local_socket::Connection::Made)
        return false;
    return local_socket::sendAll(socket, raiseRequest, deadline) &&
           local_socket::receive(socket, raisedAnswer.size(), deadline) == raisedAnswer;
}

void FirstInstance::answerLaterStarts() {
    // Only this user may ask; the runtime folder is the user's own as well. A first start that
    // holds the socket but did not answer keeps it; this one then answers nobody.
    local_socket::Descriptor listening = local_socket::listenAt(*local_socket::addressOf(path_));
    if (listening.isOpen())
        laterStarts_ = std::make_unique<LaterStarts>(std::move(listening), path_, raiseWindows);
}
