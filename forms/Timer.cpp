#include "Timer.h"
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
    timer_ = new QTimer(&window);
    timer_->setTimerType(Qt::PreciseTimer);
    timer_->setInterval(design_.intervalMs);
    QObject::connect(timer_, &QTimer::timeout, timer_, [this] { deliver(); });
    if (design_.enabled)
        timer_->start();
}

void Timer::destroy() {
    if (timer_)
        timer_->stop();
    timer_ = nullptr;
}

bool Timer::isEnabled() const {
    ensureLoaded();
    return timer_->isActive();
}

void Timer::setEnabled(bool enabled) {
    ensureLoaded();
    if (!enabled)
        timer_->stop();
    else if (!timer_->isActive())
        timer_->start();
}

void Timer::deliver() {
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
    if (dueMeanwhile_ && timer_ && timer_->isActive()) {
        dueMeanwhile_ = false;
        QTimer::singleShot(0, timer_, [this] { deliver(); });
    }
    dueMeanwhile_ = false;
}

} // namespace forms
