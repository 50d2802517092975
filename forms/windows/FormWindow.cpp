#include "FormWindow.h"
#include "AccessibleFormWindow.h"
#include "Form.h"
#include "Line.h"
#include "Timer.h"
#include "forms/timing/DisplayFrame.h"
#include "forms/timing/PacedWidget.h"

#include <QCloseEvent>
#include <QPainter>
#include <algorithm>

namespace forms {

FormWindow::FormWindow(Form& form)
    : form_(form), nextFrame_(this, [this] { paintFrame(); }), announcer_(this), cellTable_(this) {
    makeWindowsAccessible();
}

qint64 FormWindow::msToNextFrame() const {
    return lastFrame_ ? displayFrameMs(*this) - msSince(*lastFrame_) : 0;
}

void FormWindow::requestFrame() {
    if (!nextFrame_.isActive())
        nextFrame_.start(msToNextFrame(), displaySlackMs(*this));
}

void FormWindow::updateAtFrame(PacedWidget& widget) {
    changed_.emplace_back(&widget);
    requestFrame();
}

// The moment a frame shows: when it fell due, a display frame after the last one. The program
// paints it at its next wake-up, often a pacing tick some milliseconds later; what the screen
// shows at the due moment is what this frame must show, or every frame would show the moment just
// before a trial and never the trial's own faces. After a pause the frames start again from now.
DisplayClock::Time FormWindow::frameMoment() const {
    const DisplayClock::Time now = DisplayClock::current().now();
    if (!lastFrame_)
        return now;
    const DisplayClock::Time due = *lastFrame_ + std::chrono::milliseconds(displayFrameMs(*this));
    return now - due < std::chrono::milliseconds(displayFrameMs(*this)) ? std::min(due, now) : now;
}

void FormWindow::paintFrame() {
    nextFrame_.stop();
    lastFrame_ = frameMoment();
    // The ticks first: a frame that painted before them would show what they are about to
    // change, and the next handler might change it again before the next frame shows it.
    for (Component* component : form_.components())
        if (auto* timer = dynamic_cast<Timer*>(component))
            timer->tickWithFrame(*lastFrame_);
    // Then what the ticks and the handlers since the last frame have left changed.
    for (const QPointer<PacedWidget>& widget : changed_)
        if (widget)
            widget->updateForFrame();
    changed_.clear();
    QEvent request(QEvent::UpdateRequest);
    QWidget::event(&request);
}

bool FormWindow::event(QEvent* event) {
    if (event->type() != QEvent::UpdateRequest)
        return QWidget::event(event);
    // The repaint manager posts no further request until the frame has painted this one.
    if (nextFrame_.isActive() || msToNextFrame() > 0)
        requestFrame();
    else
        paintFrame();
    return true;
}

void FormWindow::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    for (Component* component : form_.components())
        if (auto* line = dynamic_cast<Line*>(component))
            line->paint(painter);
}

void FormWindow::closeEvent(QCloseEvent* event) {
    // The form decides; unloading removes this window later, never inside its own event.
    event->ignore();
    form_.closeFromTitleBar();
}

} // namespace forms
