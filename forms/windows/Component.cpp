/*
 * Adds each component to its form and loads that form on demand.
 */
#include "Component.h"
#include "Form.h"

namespace forms {

Component::Component(Form& form) : form_(form) {
    form.add(*this);
}

void Component::ensureLoaded() const {
    if (!form_.isLoaded())
        form_.Load();
}

} // namespace forms
