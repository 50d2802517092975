#pragma once

#include "WidgetControl.h"

#include <QLabel>

namespace forms {

// A fixed-size text box that paints its background; the program sets only its caption.
class Label : public WidgetControl<QLabel> {
  public:
    using WidgetControl::WidgetControl;

    QString caption() const { return native().text(); }
    void setCaption(const QString& caption) { native().setText(caption); }

  private:
    void build(QLabel& label) override;
};

} // namespace forms
