#include "CommandButton.h"
#include "Runtime.h"
#include "TextStyling.h"

namespace forms {

void CommandButton::build(QPushButton& button) {
    const ControlDesign& row = *design();
    enabled_ = true;
    button.setText(row.caption);
    button.setAutoDefault(false);
    button.setDefault(false);
    button.setFocusPolicy(row.visible ? Qt::StrongFocus : Qt::NoFocus);
    applyTextStyle(button, row);
    QObject::connect(&button, &QPushButton::clicked, &button, [this] {
        if (click_)
            dispatch(click_);
    });
}

void CommandButton::setEnabled(bool enabled) {
    enabled_ = enabled;
    applyEnabled(native());
}

void CommandButton::setShown(QPushButton& button, bool visible) {
    button.setVisible(visible);
    applyEnabled(button);
}

// Qt still lets a screen reader press a hidden button and click() it; a disabled one takes no
// click from anywhere. A hidden button is disabled, which nobody can see.
void CommandButton::applyEnabled(QPushButton& button) const {
    button.setEnabled(enabled_ && !button.isHidden());
}

} // namespace forms
