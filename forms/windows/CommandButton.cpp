#include "CommandButton.h"
#include "Runtime.h"
#include "TextStyling.h"

#include <QKeyEvent>

namespace forms {

namespace {

// Return and Enter press the focused button as Space does, as on the desktops learners know; a
// key held down presses it once. Qt's own Enter presses only a dialog's default button, and
// making every button one would paint it with a default button's frame.
class EnterPresses : public QObject {
  public:
    using QObject::QObject;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress)
            return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        if ((key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) ||
            (key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
            return false;
        if (!key->isAutoRepeat())
            static_cast<QPushButton*>(watched)->click();
        return true;
    }
};

} // namespace

void CommandButton::build(QPushButton& button) {
    const ControlDesign& row = *design();
    enabled_ = true;
    button.setText(row.caption);
    button.setAutoDefault(false);
    button.setDefault(false);
    button.setFocusPolicy(row.visible ? Qt::StrongFocus : Qt::NoFocus);
    applyTextStyle(button, row);
    button.installEventFilter(new EnterPresses(&button));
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
