/*
 * Stands in for a screen reader inside the test process: while a ScreenReader lives, Qt hands its
 * accessibility updates to a static handler, which appends them to the notices of the instance in
 * listening. Queries filter those notices by object and type, and the waits run the event loop so
 * that delayed ones arrive.
 */
#include "ScreenReader.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QThread>
#include <functional>

namespace {

ScreenReader* listening = nullptr;

// Far above the half second a notice may wait.
constexpr int patienceMs = 5000;
constexpr int everyNoticeOutMs = 1000;

// Running out of time is not reported, so callers test their condition again afterwards.
void runEventLoopUntil(const QDeadlineTimer& deadline, const std::function<bool()>& done) {
    while (!done() && !deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(1);
    }
}

} // namespace

// The instance is set before the handler goes in, because receive() uses it without a null check.
ScreenReader::ScreenReader() {
    listening = this;
    QAccessible::installUpdateHandler(&ScreenReader::receive);
    QAccessible::setActive(true);
}

ScreenReader::~ScreenReader() {
    QAccessible::setActive(false);
    QAccessible::installUpdateHandler(nullptr);
    listening = nullptr;
}

void ScreenReader::receive(QAccessibleEvent* event) {
    QAccessibleInterface* node = event->accessibleInterface();
    Notice notice{
        event->object(), event->type(), node ? node->text(QAccessible::Name) : QString(), {}, {}};
    if (event->type() == QAccessible::TextUpdated) {
        const auto* update = static_cast<QAccessibleTextUpdateEvent*>(event);
        notice.removedText = update->textRemoved();
        notice.insertedText = update->textInserted();
    }
    listening->notices_.push_back(notice);
}

bool ScreenReader::isListening() {
    runEventLoopUntil(QDeadlineTimer(patienceMs), [] { return QAccessible::isActive(); });
    return QAccessible::isActive();
}

std::vector<ScreenReader::Notice> ScreenReader::noticesAbout(const QObject* object,
                                                             QAccessible::Event type) const {
    std::vector<Notice> found;
    for (const Notice& notice : notices_)
        if (notice.object == object && notice.type == type)
            found.push_back(notice);
    return found;
}

// A notice received before the call counts too, and then this returns at once.
bool ScreenReader::waitFor(const QObject* object, QAccessible::Event type) {
    runEventLoopUntil(QDeadlineTimer(patienceMs),
                      [&] { return !noticesAbout(object, type).empty(); });
    return !noticesAbout(object, type).empty();
}

// The condition never holds, so this takes the full second.
void ScreenReader::letNoticesGoOut() {
    runEventLoopUntil(QDeadlineTimer(everyNoticeOutMs), [] { return false; });
}
