/*
 * Delivers a window's timer ticks by one of two routes: a QTimer, or the window's frames for an
 * animating timer. Both end in deliver(), which runs the handler through dispatch() and keeps it
 * from being entered twice.
 */
#include "Timer.h"
#include "Form.h"
#include "Runtime.h"

#include <QWidget>

namespace forms {

namespace {
bool ticksHeld = false;
}

void Timer::holdTicks(bool held) {
    ticksHeld = held;
}

void Timer::create(QWidget& window) {
    if (!design_.animates) {
        timer_ = new QTimer(&window);
        timer_->setTimerType(Qt::PreciseTimer);
        timer_->setInterval(design_.intervalMs);
        QObject::connect(timer_, &QTimer::timeout, timer_, [this] { deliver(); });
    }
    if (design_.enabled)
        start();
}

void Timer::start() {
    if (!design_.animates) {
        timer_->start();
        return;
    }
    animating_ = true;
    // The period counts from here, so enabling again never inherits time already passed.
    periodStart_ = DisplayClock::current().now();
    form().window()->requestFrame();
}

void Timer::destroy() {
    stop();
    timer_ = nullptr;
}

void Timer::stop() {
    animating_ = false;
    if (timer_)
        timer_->stop();
}

bool Timer::isTicking() const {
    return animating_ || (timer_ && timer_->isActive());
}

int Timer::interval() const {
    ensureLoaded();
    return timer_ ? timer_->interval() : design_.intervalMs;
}

bool Timer::isEnabled() const {
    ensureLoaded();
    return isTicking();
}

void Timer::setEnabled(bool enabled) {
    ensureLoaded();
    // Enabling a timer that already ticks does not restart its period.
    if (!enabled)
        stop();
    else if (!isTicking())
        start();
}

void Timer::tickWithFrame(DisplayClock::Time moment) {
    if (!animating_)
        return;
    if (moment - periodStart_ >= std::chrono::milliseconds(design_.intervalMs)) {
        // Counted from this frame, not from when the tick was due: with a 100 ms period and frames
        // every 16 ms, ticks come at 112 and 224 ms.
        periodStart_ = moment;
        deliver();
    }
    // The handler may have stopped the timer or unloaded the window, so both are checked again.
    if (animating_ && form().window())
        form().window()->requestFrame();
}

void Timer::deliver() {
    if (ticksHeld)
        return;
    // A handler that processes events, as DoEvents() does, can bring the next tick here.
    if (running_) {
        dueMeanwhile_ = true;
        return;
    }
    if (!design_.animates)
        form().window()->paintFrameIfDue();
    running_ = true;
    dispatch([this] {
        if (tick_)
            tick_();
    });
    running_ = false;
    // A tick that fell due while the handler ran comes once it has returned: a precise timer's
    // at once, an animating timer's with the next frame.
    if (dueMeanwhile_ && timer_ && timer_->isActive())
        QTimer::singleShot(0, form().window(), [this] { deliver(); });
    // However many ticks fell due meanwhile, at most one follows.
    dueMeanwhile_ = false;
}

} // namespace forms
