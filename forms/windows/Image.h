#pragma once

#include "WidgetControl.h"
#include "forms/widgets/ImageWidget.h"

namespace forms {

// An image box: a fixed picture that the program only shows and hides.
class Image : public WidgetControl<ImageWidget> {
  public:
    using WidgetControl::WidgetControl;

  private:
    void build(ImageWidget& widget) override;
    bool isShown(const ImageWidget& widget) const override { return widget.isPictureShown(); }
    void setShown(ImageWidget& widget, bool visible) override { widget.setPictureShown(visible); }
};

} // namespace forms
