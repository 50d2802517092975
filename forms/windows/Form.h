#pragma once

#include "FormWindow.h"
#include "forms/design/Design.h"

#include <QPointer>
#include <vector>

namespace forms {

class Component;

// A window of the program: a long-lived object whose native window and controls exist only
// while it is loaded. Its variables survive unloading.
class Form {
  public:
    explicit Form(FormDesign design);
    virtual ~Form();
    Form(const Form&) = delete;
    Form& operator=(const Form&) = delete;

    // Creates the window and its controls from their design values, then runs Form_Load.
    void Load();
    // Loads if needed, shows the window modeless with no owner and activates it.
    void Show();
    // Destroys the window and every control; the object and its variables remain.
    void Unload();

    bool isLoaded() const { return window_ != nullptr; }
    FormWindow* window() const;
    const FormDesign& design() const { return design_; }
    const std::vector<Component*>& components() const { return components_; }

    // Tells a screen reader, if one listens, what has just happened in the window; nothing shows.
    void announce(const QString& text);
    // The title bar's close, as the platform asks for it.
    void closeFromTitleBar();

    static bool anyLoaded();
    // End: every window goes at once and no handler runs.
    static void unloadAllAtEnd();

  protected:
    virtual void Form_Load() {}
    virtual void Form_Activate() {}
    // Runs when the title bar closes the window; setting cancel keeps it loaded.
    virtual void Form_QueryUnload(bool& cancel) { (void)cancel; }

  private:
    friend class Component;
    friend class ActivationTracker;

    void add(Component& component) { components_.push_back(&component); }
    void destroyWindow();
    void setUpTabOrder();

    FormDesign design_;
    std::vector<Component*> components_;
    QPointer<FormWindow> window_;
};

} // namespace forms
