/*
 * Gathers notices for screen readers on one board and sends them in batches at least half a second
 * apart. A post puts a callback on the pending list and starts the board's task unless it is
 * already waiting. When the task runs, it takes the whole list and calls each callback whose
 * object still exists.
 */
#include "ScreenReaderNotices.h"
#include "forms/timing/DisplayTask.h"

#include <QAccessible>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QPointer>
#include <algorithm>
#include <utility>
#include <vector>

namespace forms {

namespace {

// A screen reader hears about each changing object at most twice a second: a count read out
// more often would be stale before it was spoken.
constexpr qint64 noticeIntervalMs = 500;
constexpr int noticeSlackMs = 50;

class NoticeBoard : public QObject {
  public:
    explicit NoticeBoard(QObject* parent) : QObject(parent), send_(this, [this] { sendAll(); }) {
        sinceSent_.start();
    }

    void post(QObject* object, std::function<void()> tell) {
        const auto waiting = std::find_if(pending_.begin(), pending_.end(),
                                          [object](const Notice& n) { return n.object == object; });
        if (waiting != pending_.end())
            waiting->tell = std::move(tell);
        else
            pending_.push_back({object, std::move(tell)});
        // The wait counts from the last batch: a post 200 ms after it is due in 300 ms, one 800 ms
        // after it is already overdue and goes out at once.
        if (!send_.isActive())
            send_.start(noticeIntervalMs - sinceSent_.elapsed(), noticeSlackMs);
    }

  private:
    struct Notice {
        QPointer<QObject> object;
        std::function<void()> tell;
    };

    void sendAll() {
        sinceSent_.start();
        std::vector<Notice> due;
        // Emptied before the callbacks run, so that one which posts again fills a fresh list
        // instead of changing the one being walked.
        due.swap(pending_);
        if (!QAccessible::isActive())
            return;
        for (const Notice& notice : due)
            if (notice.object)
                notice.tell();
    }

    DisplayTask send_;
    QElapsedTimer sinceSent_;
    std::vector<Notice> pending_;
};

} // namespace

void tellScreenReadersSoon(QObject* object, std::function<void()> tell) {
    if (!QAccessible::isActive())
        return;
    static QPointer<NoticeBoard> board;
    if (!board)
        board = new NoticeBoard(QCoreApplication::instance());
    board->post(object, std::move(tell));
}

void tellScreenReaders(QObject* object, QAccessible::Event change) {
    if (!QAccessible::isActive())
        return;
    QAccessibleEvent event(object, change);
    QAccessible::updateAccessibility(&event);
}

} // namespace forms
