/*
 * Passes a widget's first change to its window's pacer and ignores further ones until the frame
 * comes; without a pacer it updates directly.
 */
#include "PacedWidget.h"

namespace forms {

void PacedWidget::changed() {
    if (awaitingFrame_)
        return;
    auto* frames = dynamic_cast<FramePacer*>(window());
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
