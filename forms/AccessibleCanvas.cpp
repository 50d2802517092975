/*
 * Presents a canvas's printed text to screen readers as one read-only string, fetched from the
 * canvas again for each query so that no copy here can go stale.
 */
#include "AccessibleCanvas.h"
#include "Canvas.h"

namespace forms {

AccessibleCanvas::AccessibleCanvas(Canvas* canvas)
    : AccessibleControl(canvas, QAccessible::StaticText) {}

void* AccessibleCanvas::interface_cast(QAccessible::InterfaceType type) {
    // The cast picks out the second base, whose address within the object can differ; a void
    // pointer cannot be adjusted afterwards.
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

QString AccessibleCanvas::printedText() const {
    return static_cast<const Canvas*>(widget())->printedText();
}

QString AccessibleCanvas::text(int startOffset, int endOffset) const {
    // The end is exclusive: offsets 2 and 5 give the three characters at 2, 3 and 4.
    return printedText().mid(startOffset, endOffset - startOffset);
}

int AccessibleCanvas::characterCount() const {
    return static_cast<int>(printedText().size());
}

// Nothing on a canvas can be selected.
void AccessibleCanvas::selection(int, int* startOffset, int* endOffset) const {
    *startOffset = 0;
    *endOffset = 0;
}

// All of it in the canvas's one font and colour.
QString AccessibleCanvas::attributes(int offset, int* startOffset, int* endOffset) const {
    *startOffset = offset;
    *endOffset = offset;
    return {};
}

} // namespace forms
