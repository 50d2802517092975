#include "FirstInstance.h"
#include "LaterStarts.h"
#include "LocalSocket.h"
#include "RaiseWindows.h"

#include <QFile>
#include <QGuiApplication>
#include <QRegularExpression>
#include <QStandardPaths>

namespace {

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

QtMessageHandler handlerBefore = nullptr;

void withoutRuntimeFolderNotice(QtMsgType type, const QMessageLogContext& context,
                                const QString& message) {
    if (!message.startsWith(QLatin1String("QStandardPaths: XDG_RUNTIME_DIR not set")))
        handlerBefore(type, context, message);
}

// The session's runtime folder, or where there is no session the one that Qt takes instead. Qt
// says that it does so as the application starts; the program's own asking says nothing more.
QString runtimeFolder() {
    handlerBefore = qInstallMessageHandler(withoutRuntimeFolderNotice);
    QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    qInstallMessageHandler(handlerBefore);
    return folder;
}

} // namespace

bool FirstInstance::findChannel() {
    const QString display = displayName();
    const QString runtime = runtimeFolder();
    if (display.isEmpty() || runtime.isEmpty())
        return false;
    channel_ = runtime + QStringLiteral("/" PORUTEMIKA_NAME "-") + display;
    return local_socket::addressOf(QFile::encodeName(channel_)).has_value();
}

FirstInstance::Answer FirstInstance::askOnce(std::chrono::steady_clock::time_point deadline) {
    const local_socket::Descriptor socket = local_socket::streamSocket();
    if (!socket.isOpen())
        return Answer::None;
    const QByteArray path = QFile::encodeName(channel_);
    const auto found = local_socket::identityOf(path.constData());
    const auto connection =
        local_socket::connectTo(socket, *local_socket::addressOf(path), deadline);
    // A socket that a first start left when it ended without closing it answers nobody; a start
    // beside this one may have replaced it with its own meanwhile, which stays.
    if (connection == local_socket::Connection::Refused && found)
        local_socket::removeIfStill(path.constData(), *found);
    if (connection != local_socket::Connection::Made)
        return Answer::None;
    const bool raised =
        local_socket::sendAll(socket, raiseRequest, deadline) &&
        local_socket::receive(socket, raisedAnswer.size(), deadline) == raisedAnswer;
    return raised ? Answer::Raised : Answer::HungUp;
}

void FirstInstance::answerLaterStarts() {
    // Only this user may ask; the runtime folder is the user's own as well. A first start that
    // holds the socket but did not answer keeps it; this one then answers nobody.
    const QByteArray path = QFile::encodeName(channel_);
    local_socket::Listening listening = local_socket::listenAt(*local_socket::addressOf(path));
    if (listening.socket.isOpen())
        laterStarts_ = std::make_unique<LaterStarts>(std::move(listening), path, raiseWindows);
}
