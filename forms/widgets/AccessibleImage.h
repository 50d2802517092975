#pragma once

#include "ImageWidget.h"
#include "forms/screenreader/AccessibleControl.h"

namespace forms {

// An image box reads as a graphic, and as invisible while its picture is hidden.
class AccessibleImage : public AccessibleControl {
  public:
    explicit AccessibleImage(ImageWidget* image) : AccessibleControl(image, QAccessible::Graphic) {}

  protected:
    bool isShown() const override {
        return AccessibleControl::isShown() &&
               static_cast<const ImageWidget*>(widget())->isPictureShown();
    }
};

} // namespace forms
