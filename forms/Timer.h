#pragma once

#include "Component.h"

#include <QElapsedTimer>
#include <QPointer>
#include <QTimer>
#include <functional>

namespace forms {

struct TimerDesign {
    int intervalMs = 0;
    bool enabled = false;
    // It only changes what the screen shows, so it ticks no more often than the screen's frames.
    bool animates = false;
};

// A precise timer of a window. Enabling a disabled timer starts its period afresh; an animating
// timer's first tick still comes no sooner than a frame after its last. A tick that falls due
// while its own handler runs is not delivered inside it; it comes once the handler has returned.
class Timer : public Component {
  public:
    Timer(Form& form, TimerDesign design) : Component(form), design_(design) {}

    void onTimer(std::function<void()> handler) { tick_ = std::move(handler); }

    bool isEnabled() const;
    void setEnabled(bool enabled);
    int interval() const { return design_.intervalMs; }

    // For tests that tick by calling the handlers themselves: while held, no timer of the
    // program delivers a tick.
    static void holdTicks(bool held);

  private:
    void create(QWidget& window) override;
    void destroy() override;
    void start();
    int frameMs() const;
    void deliver();

    TimerDesign design_;
    std::function<void()> tick_;
    QPointer<QTimer> timer_;
    QElapsedTimer sinceTick_;
    bool running_ = false;
    bool dueMeanwhile_ = false;
};

} // namespace forms
