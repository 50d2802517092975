#include "AccessiblePictureBox.h"
#include "PictureBoxWidget.h"

namespace forms {

AccessiblePictureBox::AccessiblePictureBox(PictureBoxWidget* pictureBox)
    : AccessibleControl(pictureBox, QAccessible::EditableText) {}

void* AccessiblePictureBox::interface_cast(QAccessible::InterfaceType type) {
    if (type == QAccessible::TextInterface)
        return static_cast<QAccessibleTextInterface*>(this);
    return AccessibleControl::interface_cast(type);
}

QAccessible::State AccessiblePictureBox::state() const {
    QAccessible::State state = AccessibleControl::state();
    state.readOnly = true;
    state.multiLine = true;
    return state;
}

QAccessible::Role AccessiblePictureBox::role() const {
    return widget()->accessibleDescription().isEmpty() ? QAccessible::EditableText
                                                       : QAccessible::Canvas;
}

QString AccessiblePictureBox::text(QAccessible::Text kind) const {
    QString text = AccessibleControl::text(kind);
    const QString description = widget()->accessibleDescription();
    if (kind != QAccessible::Name || description.isEmpty())
        return text;
    return text + u' ' + description;
}

int AccessiblePictureBox::cursorPosition() const {
    return static_cast<const PictureBoxWidget*>(widget())->readingOffset();
}

void AccessiblePictureBox::setCursorPosition(int position) {
    static_cast<PictureBoxWidget*>(widget())->setReadingOffset(position);
}

QString AccessiblePictureBox::printedText() const {
    return static_cast<const PictureBoxWidget*>(widget())->printedText();
}

QString AccessiblePictureBox::text(int startOffset, int endOffset) const {
    return printedText().mid(startOffset, endOffset - startOffset);
}

int AccessiblePictureBox::characterCount() const {
    return static_cast<int>(printedText().size());
}

// On the screen, where a screen reader's review of what shows looks for it.
QRect AccessiblePictureBox::characterRect(int offset) const {
    const QRect box = static_cast<const PictureBoxWidget*>(widget())->characterRect(offset);
    return box.isNull() ? QRect() : QRect(widget()->mapToGlobal(box.topLeft()), box.size());
}

int AccessiblePictureBox::offsetAtPoint(const QPoint& point) const {
    const int count = characterCount();
    for (int offset = 0; offset < count; ++offset)
        if (characterRect(offset).contains(point))
            return offset;
    return -1;
}

// Nothing in a picture box can be selected.
void AccessiblePictureBox::selection(int, int* startOffset, int* endOffset) const {
    *startOffset = 0;
    *endOffset = 0;
}

// All of it in the picture box's one font and colour: one run from start to end, so that a screen
// reader that reads by runs reads each line to its end.
QString AccessiblePictureBox::attributes(int, int* startOffset, int* endOffset) const {
    *startOffset = 0;
    *endOffset = characterCount();
    return {};
}

} // namespace forms
