#include "Timer.h"
#include "DisplayFrame.h"
#include "Form.h"
#include "Runtime.h"

#include <QWidget>
#include <algorithm>

namespace forms {

namespace {
bool ticksHeld = false;
}

void Timer::holdTicks(bool held) {
    ticksHeld = held;
}

void Timer::create(QWidget& window) {
    if (design_.animates) {
        frameTask_ = new DisplayTask(&window, [this] { deliver(); });
    } else {
        timer_ = new QTimer(&window);
        timer_->setTimerType(Qt::PreciseTimer);
        timer_->setInterval(design_.intervalMs);
        QObject::connect(timer_, &QTimer::timeout, timer_, [this] { deliver(); });
    }
    if (design_.enabled)
        start();
}

void Timer::start() {
    if (design_.animates)
        startNextFrame();
    else
        timer_->start();
}

// An animating timer's next tick: a period after its last one, or after it was first enabled.
// Enabled again, it keeps to those frames, so that a handler that pauses it while changing the
// screen itself does not hold the animation back.
void Timer::startNextFrame() {
    if (!lastFrame_)
        lastFrame_ = DisplayClock::current().now();
    const QWidget& window = *form().window();
    const qint64 period = std::max(design_.intervalMs, displayFrameMs(window));
    frameTask_->start(period - msSince(*lastFrame_), displaySlackMs(window));
}

void Timer::destroy() {
    stop();
    timer_ = nullptr;
    frameTask_ = nullptr;
}

void Timer::stop() {
    if (frameTask_)
        frameTask_->stop();
    if (timer_)
        timer_->stop();
}

bool Timer::isTicking() const {
    if (frameTask_)
        return frameTask_->isActive();
    return timer_ && timer_->isActive();
}

bool Timer::isEnabled() const {
    ensureLoaded();
    return isTicking();
}

void Timer::setEnabled(bool enabled) {
    ensureLoaded();
    if (!enabled)
        stop();
    else if (!isTicking())
        start();
}

void Timer::deliver() {
    if (design_.animates) {
        lastFrame_ = DisplayClock::current().now();
        startNextFrame();
    }
    if (ticksHeld)
        return;
    if (running_) {
        dueMeanwhile_ = true;
        return;
    }
    running_ = true;
    dispatch([this] {
        if (tick_)
            tick_();
    });
    running_ = false;
    if (dueMeanwhile_ && isTicking()) {
        dueMeanwhile_ = false;
        QTimer::singleShot(0, form().window(), [this] { deliver(); });
    }
    dueMeanwhile_ = false;
}

} // namespace forms
