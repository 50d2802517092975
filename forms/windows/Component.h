#pragma once

#include "forms/design/Design.h"

class QWidget;

namespace forms {

class Form;

// Anything a window creates when it is loaded and destroys when it is unloaded: its controls
// and its timers. The component object itself lives on with its window's object.
class Component {
  public:
    explicit Component(Form& form);
    virtual ~Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    // The layout row it was made from, if it has one.
    virtual const ControlDesign* design() const { return nullptr; }
    // Its native widget while the window is loaded, if it has one.
    virtual QWidget* widget() const { return nullptr; }

  protected:
    Form& form() const { return form_; }
    // Using a control of an unloaded window loads the window first, as the language does.
    void ensureLoaded() const;

  private:
    friend class Form;
    virtual void create(QWidget& window) = 0;
    virtual void destroy() = 0;

    Form& form_;
};

} // namespace forms
