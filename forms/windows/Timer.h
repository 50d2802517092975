#pragma once

#include "Component.h"
#include "forms/timing/DisplayClock.h"

#include <QPointer>
#include <QTimer>
#include <functional>

namespace forms {

struct TimerDesign {
    int intervalMs = 0;
    bool enabled = false;
    // It only changes what the screen shows, so it ticks with its window's frames, at most once
    // a display frame, when the program is awake anyway (FormWindow.h).
    bool animates = false;
};

// A precise timer of a window. Enabling a disabled timer starts its period afresh. An animating
// timer ticks at the first frame of its window once its period has passed since it was enabled
// or last ticked, just before that frame is painted. Any other timer's tick comes after the
// frame that has fallen due, so that the frame shows the screen as it was before the tick. A
// tick that falls due while its own handler runs is not delivered inside it; it comes once the
// handler has returned.
class Timer : public Component {
  public:
    Timer(Form& form, TimerDesign design) : Component(form), design_(design) {}

    void onTimer(std::function<void()> handler) { tick_ = std::move(handler); }

    bool isEnabled() const;
    void setEnabled(bool enabled);
    // Its period in milliseconds, as its window's timer or frames pace it.
    int interval() const;

    // For tests that tick by calling the handlers themselves: while held, no timer of the
    // program delivers a tick.
    static void holdTicks(bool held);

    // An animating timer's part of its window's frame, which shows the screen at the given moment:
    // it ticks if its period has passed by then.
    void tickWithFrame(DisplayClock::Time moment);

  private:
    void create(QWidget& window) override;
    void destroy() override;
    void start();
    void stop();
    // Whether it ticks, without loading its window.
    bool isTicking() const;
    void deliver();

    TimerDesign design_;
    std::function<void()> tick_;
    // Any other than an animating timer ticks through its precise timer.
    QPointer<QTimer> timer_;
    bool animating_ = false;
    DisplayClock::Time periodStart_{};
    bool running_ = false;
    bool dueMeanwhile_ = false;
};

} // namespace forms
