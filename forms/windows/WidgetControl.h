#pragma once

#include "Component.h"

#include <QPointer>
#include <QWidget>

namespace forms {

// A control with a native widget of type W, created from its layout row at each load.
template <class W> class WidgetControl : public Component {
  public:
    WidgetControl(Form& form, const ControlDesign& design) : Component(form), design_(design) {}

    const ControlDesign* design() const override { return &design_; }
    QWidget* widget() const override { return widget_.data(); }

    bool isVisible() const { return isShown(native()); }
    void setVisible(bool visible) { setShown(native(), visible); }

  protected:
    // How the control shows and hides its widget; a kind may do it more cheaply than Qt does.
    virtual bool isShown(const W& widget) const { return !widget.isHidden(); }
    virtual void setShown(W& widget, bool visible) { widget.setVisible(visible); }

    W& native() const {
        ensureLoaded();
        return *widget_;
    }
    // Gives the new widget its kind's design values; geometry and visibility are set already.
    virtual void build(W& widget) = 0;

  private:
    void create(QWidget& window) override {
        widget_ = new W(&window);
        widget_->setGeometry(design_.geometry.toPixels());
        if (!design_.accessibleName.isEmpty())
            widget_->setAccessibleName(design_.accessibleName);
        if (!design_.accessibleDescription.isEmpty())
            widget_->setAccessibleDescription(design_.accessibleDescription);
        build(*widget_);
        setShown(*widget_, design_.visible);
    }
    void destroy() override { widget_ = nullptr; }

    const ControlDesign& design_;
    QPointer<W> widget_;
};

} // namespace forms
