#include "FormWindow.h"
#include "DisplayFrame.h"
#include "Form.h"
#include "Line.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QPainter>

namespace forms {

FormWindow::FormWindow(Form& form)
    : form_(form), deferredRepaint_(this, [this] { repaintNow(); }), announcer_(this) {
    makeWindowsAccessible();
}

void FormWindow::repaintNow() {
    QEvent request(QEvent::UpdateRequest);
    QCoreApplication::sendEvent(this, &request);
}

bool FormWindow::event(QEvent* event) {
    if (event->type() != QEvent::UpdateRequest)
        return QWidget::event(event);
    if (deferredRepaint_.isActive())
        return true;
    const qint64 wait = lastRepaint_ ? displayFrameMs(*this) - msSince(*lastRepaint_) : 0;
    if (wait > 0) {
        // The repaint manager posts no further request until this one is handled.
        deferredRepaint_.start(static_cast<int>(wait), displaySlackMs(*this));
        return true;
    }
    lastRepaint_ = DisplayClock::current().now();
    return QWidget::event(event);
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
