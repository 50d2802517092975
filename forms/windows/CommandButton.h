#pragma once

#include "WidgetControl.h"

#include <QPushButton>
#include <functional>

namespace forms {

// A plain push button with a text caption and a tab stop. One that is hidden can never be seen,
// focused or clicked, by the mouse, the keyboard or a screen reader's action; the program may
// still call its click action.
class CommandButton : public WidgetControl<QPushButton> {
  public:
    using WidgetControl::WidgetControl;

    void onClick(std::function<void()> handler) { click_ = std::move(handler); }

    bool isEnabled() const {
        native();
        return enabled_;
    }
    void setEnabled(bool enabled);

  private:
    void build(QPushButton& button) override;
    void setShown(QPushButton& button, bool visible) override;
    void applyEnabled(QPushButton& button) const;

    std::function<void()> click_;
    bool enabled_ = true; // as the program set it, whether the button is shown or not
};

} // namespace forms
