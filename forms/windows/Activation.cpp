/*
 * Keeps the forms in order of their latest activation and runs Form_Activate only when a different
 * form becomes active. Focus changes reported by Qt and Form::Show both end in formActivated; an
 * unload clears the active form and queues a hand-over to the first loaded form in the list.
 */
#include "Activation.h"
#include "Form.h"
#include "Runtime.h"

#include <QGuiApplication>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <algorithm>

namespace forms {

ActivationTracker& ActivationTracker::instance() {
    static ActivationTracker tracker;
    return tracker;
}

ActivationTracker::ActivationTracker() {
    QObject::connect(qGuiApp, &QGuiApplication::focusWindowChanged, qGuiApp,
                     [this](QWindow* window) { platformActivated(window); });
}

void ActivationTracker::platformActivated(QWindow* window) {
    // The active form is kept while no window has the focus, so when it regains the focus its
    // handler does not run again.
    if (!window)
        return;
    const auto owner = std::find_if(recent_.begin(), recent_.end(), [window](const Form* form) {
        return form->isLoaded() && form->window()->windowHandle() == window;
    });
    if (owner != recent_.end())
        formActivated(**owner);
}

void ActivationTracker::formActivated(Form& form) {
    // Erasing first keeps each form in the list once: with B, A listed, activating A gives A, B.
    std::erase(recent_, &form);
    recent_.insert(recent_.begin(), &form);
    if (active_ == &form)
        return;
    active_ = &form;
    dispatch([&form] { form.Form_Activate(); });
}

void ActivationTracker::formUnloaded(Form& form) {
    std::erase(recent_, &form);
    if (active_ != &form)
        return;
    active_ = nullptr;
    QTimer::singleShot(0, qGuiApp, [this] { activateMostRecent(); });
}

void ActivationTracker::activateMostRecent() {
    // Another form may have become active between the unload and this queued call.
    if (active_)
        return;
    const auto next = std::find_if(recent_.begin(), recent_.end(),
                                   [](const Form* form) { return form->isLoaded(); });
    if (next == recent_.end())
        return;
    (*next)->window()->activateWindow();
    // Whichever comes second, this call or the focus change, finds the form already active, so the
    // handler runs once.
    formActivated(**next);
}

void ActivationTracker::reset() {
    active_ = nullptr;
    recent_.clear();
}

} // namespace forms
