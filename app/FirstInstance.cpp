#include "FirstInstance.h"
#include "forms/Activation.h"
#include "forms/Form.h"

#include <QApplication>
#include <QLocalServer>
#include <QLocalSocket>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QWidget>

namespace {

// A start that waits longer than this for the first one's answer starts on its own.
constexpr int answerWaitMs = 10000;
const QByteArray raiseRequest = "raise\n";
const QByteArray raisedAnswer = "raised\n";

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

// Every shown window comes to the front; the one that was active last (or the question being
// asked) takes the focus again, so that no window of the program changes its activation.
void raiseWindows() {
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->isVisible())
            window->raise();
    }
    QWidget* focus = QApplication::activeModalWidget();
    if (!focus) {
        const forms::Form* active = forms::ActivationTracker::instance().active();
        focus = active && active->isLoaded() ? active->window() : nullptr;
    }
    if (focus)
        focus->activateWindow();
}

} // namespace

FirstInstance::FirstInstance() {
    const QString display = displayName();
    const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (display.isEmpty() || runtime.isEmpty())
        return;
    name_ = runtime + QStringLiteral("/" PORUTEMIKA_NAME "-") + display;
    raised_ = askTheFirst();
    if (!raised_)
        answerLaterStarts();
}

FirstInstance::~FirstInstance() = default;

bool FirstInstance::askTheFirst() {
    QLocalSocket socket;
    socket.connectToServer(name_);
    if (!socket.waitForConnected(answerWaitMs)) {
        // A socket that a first start left when it ended without closing it answers nobody.
        if (socket.error() == QLocalSocket::ConnectionRefusedError)
            QLocalServer::removeServer(name_);
        return false;
    }
    socket.write(raiseRequest);
    while (socket.bytesAvailable() < raisedAnswer.size() && socket.waitForReadyRead(answerWaitMs)) {
    }
    return socket.read(raisedAnswer.size()) == raisedAnswer;
}

void FirstInstance::answerLaterStarts() {
    // Only this user may ask; the runtime folder is the user's own as well.
    server_ = std::make_unique<QLocalServer>();
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    // A first start that holds the socket but did not answer keeps it; this one then answers
    // nobody.
    server_->listen(name_);
    QObject::connect(server_.get(), &QLocalServer::newConnection, server_.get(), [this] {
        while (QLocalSocket* socket = server_->nextPendingConnection()) {
            QObject::connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
            QObject::connect(socket, &QLocalSocket::readyRead, socket, [socket] {
                if (socket->bytesAvailable() < raiseRequest.size())
                    return;
                if (socket->read(raiseRequest.size()) == raiseRequest) {
                    raiseWindows();
                    socket->write(raisedAnswer);
                }
                socket->disconnectFromServer();
            });
        }
    });
}
