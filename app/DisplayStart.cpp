#include "DisplayStart.h"

#include <QApplication>
#include <QList>
#include <QMessageLogContext>
#include <QMutex>
#include <QString>
#include <cstdio>
#include <unistd.h>

namespace {

struct HeldMessage {
    QtMsgType type;
    QString category;
    QString text;
};

QMutex heldLock;
QList<HeldMessage> held;
QtMessageHandler passOn = nullptr;

// The variables that decide which display Qt opens, as the program found them.
QByteArray displayVariables() {
    QByteArray line;
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
        if (!line.isEmpty())
            line += ", ";
        line += name;
        line += qEnvironmentVariableIsSet(name) ? "=" + qgetenv(name) : QByteArray(" not set");
    }
    return line;
}

// What the display's platform said first before Qt gave up ("could not connect to display :3"),
// so that the one line tells a display that refused from one that is not there at all.
QByteArray platformsReason() {
    const QMutexLocker locker(&heldLock);
    for (const HeldMessage& message : std::as_const(held)) {
        if (message.category.startsWith(QLatin1String("qt.qpa")))
            return ": " + message.text.simplified().toUtf8();
    }
    return {};
}

// Qt names the platform it could not open in warnings and then ends with a fatal message; until
// the application object stands, messages wait here, so that a failed start says one line only.
void holdUntilStarted(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type == QtFatalMsg) {
        std::fprintf(stderr, PORUTEMIKA_NAME ": no display found (%s)%s\n",
                     displayVariables().constData(), platformsReason().constData());
        std::fflush(stderr);
        // Qt would abort right after this handler returns.
        _exit(1);
    }
    const QMutexLocker locker(&heldLock);
    held.append({type, QString::fromUtf8(context.category ? context.category : "default"), text});
}

} // namespace

std::unique_ptr<QApplication> openDisplay(int& argc, char* argv[]) {
    passOn = qInstallMessageHandler(holdUntilStarted);
    auto application = std::make_unique<QApplication>(argc, argv);
    qInstallMessageHandler(passOn);
    const QMutexLocker locker(&heldLock);
    for (const HeldMessage& message : held) {
        const QByteArray category = message.category.toUtf8();
        const QMessageLogContext context(nullptr, 0, nullptr, category.constData());
        qt_message_output(message.type, context, message.text);
    }
    held.clear();
    return application;
}
