#include "AccessiblePictureBox.h"
#include "PictureBoxWidget.h"

namespace forms {

AccessibleCanvas::AccessibleCanvas(Canvas* canvas)
    : AccessibleControl(canvas, QAccessible::EditableText) {}

void* AccessibleCanvas::interface_cast(QAccessible::InterfaceType type) {
    if (type == QAccessible::TextInterface)
        return static_cast<QAccessibleTextInterface*>(this);
    return AccessibleControl::interface_cast(type);
}

QAccessible::State AccessibleCanvas::state() const {
    QAccessible::State state = AccessibleControl::state();
    state.readOnly = true;
    state.multiLine = true;
    return state;
}

QAccessible::Role AccessibleCanvas::role() const {
    return widget()->accessibleDescription().isEmpty() ? QAccessible::EditableText
                                                       : QAccessible::Canvas;
}

QString AccessibleCanvas::text(QAccessible::Text kind) const {
    QString text = AccessibleControl::text(kind);
    const QString description = widget()->accessibleDescription();
    if (kind != QAccessible::Name || description.isEmpty())
        return text;
    return text + u' ' + description;
}

int AccessibleCanvas::cursorPosition() const {
    return static_cast<const Canvas*>(widget())->readingOffset();
}

void AccessibleCanvas::setCursorPosition(int position) {
    static_cast<Canvas*>(widget())->setReadingOffset(position);
}

QString AccessibleCanvas::printedText() const {
    return static_cast<const Canvas*>(widget())->printedText();
}

QString AccessibleCanvas::text(int startOffset, int endOffset) const {
    return printedText().mid(startOffset, endOffset - startOffset);
}

int AccessibleCanvas::characterCount() const {
    return static_cast<int>(printedText().size());
}

// On the screen, where a screen reader's review of what shows looks for it.
QRect AccessibleCanvas::characterRect(int offset) const {
    const QRect box = static_cast<const Canvas*>(widget())->characterRect(offset);
    return box.isNull() ? QRect() : QRect(widget()->mapToGlobal(box.topLeft()), box.size());
}

int AccessibleCanvas::offsetAtPoint(const QPoint& point) const {
    const int count = characterCount();
    for (int offset = 0; offset < count; ++offset)
        if (characterRect(offset).contains(point))
            return offset;
    return -1;
}

// Nothing on a canvas can be selected.
void AccessibleCanvas::selection(int, int* startOffset, int* endOffset) const {
    *startOffset = 0;
    *endOffset = 0;
}

// All of it in the canvas's one font and colour: one run from start to end, so that a screen
// reader that reads by runs reads each line to its end.
QString AccessibleCanvas::attributes(int, int* startOffset, int* endOffset) const {
    *startOffset = 0;
    *endOffset = characterCount();
    return {};
}

} // namespace forms
