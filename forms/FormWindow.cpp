#include "FormWindow.h"
#include "Form.h"
#include "Line.h"
#include "SystemColours.h"

#include <QCloseEvent>
#include <QPainter>

namespace forms {

FormWindow::FormWindow(Form& form) : form_(form) {
    // The window and every control on it take the system colours from here.
    setPalette(SystemColours::palette());
}

void FormWindow::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    for (Component* component : form_.components())
        if (auto* line = dynamic_cast<Line*>(component))
            line->paint(painter);
}

void FormWindow::closeEvent(QCloseEvent* event) {
    // The form decides; unloading removes this window later, never inside its own event.
    event->ignore();
    form_.closeFromTitleBar();
}

} // namespace forms
