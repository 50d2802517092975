#pragma once

#include "LabelWidget.h"
#include "WidgetControl.h"

namespace forms {

// A fixed-size text box that paints its background; the program sets only its caption.
class Label : public WidgetControl<LabelBox> {
  public:
    using WidgetControl::WidgetControl;

    QString caption() const { return native().text(); }
    void setCaption(const QString& caption) { native().setText(caption); }

  private:
    void build(LabelBox& label) override;
};

} // namespace forms
