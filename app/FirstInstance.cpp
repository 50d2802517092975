#include "FirstInstance.h"
#include "LaterStarts.h"
#include "LocalSocket.h"
#include "RaiseWindows.h"

#include <QFile>
#include <QGuiApplication>
#include <QRegularExpression>
#include <QStandardPaths>
#include <thread>

namespace {

// A start that waits longer than this for the first one's answer starts on its own.
constexpr std::chrono::seconds answerWait{10};
// A start the first hung up on before it answered asks again after this pause.
constexpr std::chrono::milliseconds askAgainAfter{20};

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

FirstInstance::FirstInstance() {
    const QString display = displayName();
    const QString runtime = runtimeFolder();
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
    // A first start with many callers at once may hang up on this one before it has heard it:
    // this one asks again, until the first answers or the wait is over.
    for (;;) {
        const Answer answer = askOnce(deadline);
        if (answer != Answer::HungUp || std::chrono::steady_clock::now() >= deadline)
            return answer == Answer::Raised;
        std::this_thread::sleep_for(askAgainAfter);
    }
}

FirstInstance::Answer FirstInstance::askOnce(std::chrono::steady_clock::time_point deadline) {
    const local_socket::Descriptor socket = local_socket::streamSocket();
    if (!socket.isOpen())
        return Answer::None;
    const auto found = local_socket::identityOf(path_.constData());
    const auto connection =
        local_socket::connectTo(socket, *local_socket::addressOf(path_), deadline);
    // A socket that a first start left when it ended without closing it answers nobody; a start
    // beside this one may have replaced it with its own meanwhile, which stays.
    if (connection == local_socket::Connection::Refused && found)
        local_socket::removeIfStill(path_.constData(), *found);
    if (connection != local_socket::Connection::Made)
        return Answer::None;
    const bool raised =
        local_socket::sendAll(socket, raiseRequest, deadline) &&
        local_socket::receive(socket, raisedAnswer.size(), deadline) == raisedAnswer;
    if (raised)
        return Answer::Raised;
    return std::chrono::steady_clock::now() < deadline ? Answer::HungUp : Answer::None;
}

void FirstInstance::answerLaterStarts() {
    // Only this user may ask; the runtime folder is the user's own as well. A first start that
    // holds the socket but did not answer keeps it; this one then answers nobody.
    local_socket::Listening listening = local_socket::listenAt(*local_socket::addressOf(path_));
    if (listening.socket.isOpen())
        laterStarts_ = std::make_unique<LaterStarts>(std::move(listening), path_, raiseWindows);
}
