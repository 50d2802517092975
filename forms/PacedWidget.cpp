/*
 * Gathers changes into one repaint per frame: changed() queues the widget once, and
 * updateForFrame() lifts that mark and repaints what takeChangedArea() reports.
 */
#include "PacedWidget.h"
#include "FormWindow.h"

namespace forms {

void PacedWidget::changed() {
    if (awaitingFrame_)
        return;
    auto* frames = qobject_cast<FormWindow*>(window());
    if (!frames) {
        updateForFrame();
        return;
    }
    awaitingFrame_ = true;
    frames->updateAtFrame(*this);
}

void PacedWidget::updateForFrame() {
    awaitingFrame_ = false;
    const QRect area = takeChangedArea();
    if (!area.isEmpty())
        update(area);
}

} // namespace forms
