#pragma once

#include "Design.h"

#include <QLabel>

namespace forms {

// A label's native widget: its background, its caption as plain text inside its border, and the
// border drawn as the classic desktop draws it.
class LabelBox : public QLabel {
  public:
    explicit LabelBox(QWidget* parent);

    Border border() const { return border_; }
    void setBorder(Border border);

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    Border border_ = Border::None;
};

} // namespace forms
