#pragma once

#include "Component.h"
#include "DisplayTask.h"

#include <QElapsedTimer>
#include <QPointer>
#include <QTimer>
#include <functional>

namespace forms {

struct TimerDesign {
    int intervalMs = 0;
    bool enabled = false;
    // It only changes what the screen shows, so it ticks at most once a display frame, when the
    // program is awake anyway (DisplayTask.h).
    bool animates = false;
};

// A precise timer of a window. Enabling a disabled timer starts its period afresh, except that
// an animating timer keeps to its frames: its next tick comes a frame after its last, however
// often it was disabled and enabled in between. A tick that falls due while its own handler runs is
// not delivered inside it; it comes once the handler has returned.
class Timer : public Component {
  public:
    Timer(Form& form, TimerDesign design) : Component(form), design_(design) {}

    void onTimer(std::function<void()> handler) { tick_ = std::move(handler); }

    bool isEnabled() const;
    void setEnabled(bool enabled);

    // For tests that tick by calling the handlers themselves: while held, no timer of the
    // program delivers a tick.
    static void holdTicks(bool held);

  private:
    void create(QWidget& window) override;
    void destroy() override;
    void start();
    void startNextFrame();
    void stop();
    // Whether it ticks, without loading its window.
    bool isTicking() const;
    void deliver();

    TimerDesign design_;
    std::function<void()> tick_;
    // An animating timer ticks through its frame task, any other through its precise timer.
    QPointer<QTimer> timer_;
    QPointer<DisplayTask> frameTask_;
    QElapsedTimer sinceFrame_;
    bool running_ = false;
    bool dueMeanwhile_ = false;
};

} // namespace forms
