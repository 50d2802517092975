#include "FormWindow.h"
#include "DisplayFrame.h"
#include "Form.h"
#include "Line.h"
#include "Timer.h"

#include <QCloseEvent>
#include <QPainter>

namespace forms {

FormWindow::FormWindow(Form& form) : form_(form), nextFrame_(this, [this] { paintFrame(); }) {}

qint64 FormWindow::msToNextFrame() const {
    return lastFrame_ ? displayFrameMs(*this) - msSince(*lastFrame_) : 0;
}

void FormWindow::requestFrame() {
    if (!nextFrame_.isActive())
        nextFrame_.start(msToNextFrame(), displaySlackMs(*this));
}

void FormWindow::paintFrame() {
    nextFrame_.stop();
    lastFrame_ = DisplayClock::current().now();
    // The ticks first: a frame that painted before them would show what they are about to
    // change, and the next handler might change it again before the next frame shows it.
    for (Component* component : form_.components())
        if (auto* timer = dynamic_cast<Timer*>(component))
            timer->tickWithFrame();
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
