#pragma once

#include "WidgetControl.h"
#include "forms/widgets/LabelWidget.h"

namespace forms {

// A fixed-size text box that paints its background; the program sets only its caption.
class Label : public WidgetControl<LabelWidget> {
  public:
    using WidgetControl::WidgetControl;

    QString caption() const { return native().text(); }
    void setCaption(const QString& caption) { native().setText(caption); }

  private:
    void build(LabelWidget& label) override;
};

} // namespace forms
