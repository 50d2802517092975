#pragma once

#include <vector>

class QWindow;

namespace forms {

class Form;

// Knows which of the program's windows is active and runs a form's Form_Activate when the
// active window changes from one of the program's windows to another. Leaving for another
// program and coming back changes nothing.
class ActivationTracker {
  public:
    static ActivationTracker& instance();

    // What the platform reports: the window that now has the focus, or none.
    void platformActivated(QWindow* window);
    void formActivated(Form& form);
    // An unloaded active window hands the activation on to the program's most recently active
    // remaining window once the current handler has returned.
    void formUnloaded(Form& form);
    Form* active() const { return active_; }
    void reset();

  private:
    ActivationTracker();
    void activateMostRecent();

    Form* active_ = nullptr;
    std::vector<Form*> recent_; // most recent first
};

} // namespace forms
