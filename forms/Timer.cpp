#include "Timer.h"
#include "Runtime.h"
#include "ScreenFrame.h"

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
    timer_ = new QTimer(&window);
    timer_->setTimerType(Qt::PreciseTimer);
    timer_->setInterval(design_.intervalMs);
    QObject::connect(timer_, &QTimer::timeout, timer_, [this] { deliver(); });
    if (design_.enabled)
        start();
}

int Timer::frameMs() const {
    return screenFrameMs(*static_cast<QWidget*>(timer_->parent()));
}

void Timer::start() {
    qint64 wait = design_.intervalMs;
    if (design_.animates && sinceTick_.isValid())
        wait = std::max(wait, frameMs() - sinceTick_.elapsed());
    timer_->start(static_cast<int>(wait));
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
        start();
}

void Timer::deliver() {
    if (ticksHeld)
        return;
    if (running_) {
        dueMeanwhile_ = true;
        return;
    }
    if (design_.animates) {
        sinceTick_.start();
        const int period = std::max(design_.intervalMs, frameMs());
        if (timer_->interval() != period)
            timer_->setInterval(period);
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
