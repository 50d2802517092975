#include "CommandButton.h"
#include "Runtime.h"
#include "TextStyling.h"

namespace forms {

void CommandButton::build(QPushButton& button) {
    const ControlDesign& row = *design();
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

} // namespace forms
