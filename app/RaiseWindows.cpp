/*
 * Raises each visible top-level window, then activates just one: the active modal widget, or
 * failing that the window of the tracker's active form, if loaded.
 */
#include "RaiseWindows.h"
#include "forms/windows/Activation.h"
#include "forms/windows/Form.h"

#include <QApplication>
#include <QWidget>

void raiseWindows() {
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->isVisible())
            window->raise();
    }
    QWidget* focus = QApplication::activeModalWidget();
    if (!focus) {
        const forms::Form* active = forms::ActivationTracker::instance().active();
        focus = active && active->isLoaded() ? active->window() : nullptr;
    }
    if (focus)
        focus->activateWindow();
}
