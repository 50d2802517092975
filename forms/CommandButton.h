#pragma once

#include "WidgetControl.h"

#include <QPushButton>
#include <functional>

namespace forms {

// A plain push button with a text caption and a tab stop. One that is designed invisible can
// never be seen, focused or clicked; the program may still call its click action.
class CommandButton : public WidgetControl<QPushButton> {
  public:
    using WidgetControl::WidgetControl;

    void onClick(std::function<void()> handler) { click_ = std::move(handler); }

    bool isEnabled() const { return native().isEnabled(); }
    void setEnabled(bool enabled) { native().setEnabled(enabled); }

  private:
    void build(QPushButton& button) override;

    std::function<void()> click_;
};

} // namespace forms
