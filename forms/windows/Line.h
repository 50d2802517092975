#pragma once

#include "Component.h"

class QPainter;

namespace forms {

// A straight line drawn on its window's surface, beneath the window's controls.
class Line : public Component {
  public:
    Line(Form& form, const ControlDesign& design) : Component(form), design_(design) {}

    const ControlDesign* design() const override { return &design_; }
    void paint(QPainter& painter) const;

  private:
    void create(QWidget&) override {}
    void destroy() override {}

    const ControlDesign& design_;
};

} // namespace forms
