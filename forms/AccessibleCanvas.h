#pragma once

#include "AccessibleInterface.h"

namespace forms {

class Canvas;

// What a screen reader finds on a canvas: the texts printed on it as read-only text, one line
// each. The pictures drawn around them it can only describe, by the canvas's description.
class AccessibleCanvas : public AccessibleControl, public QAccessibleTextInterface {
  public:
    explicit AccessibleCanvas(Canvas* canvas);

    void* interface_cast(QAccessible::InterfaceType type) override;
    QAccessible::State state() const override;

    using AccessibleControl::text;
    QString text(int startOffset, int endOffset) const override;
    int characterCount() const override;
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    void selection(int, int* startOffset, int* endOffset) const override;
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    QRect characterRect(int) const override { return {}; }
    int offsetAtPoint(const QPoint&) const override { return -1; }
    void scrollToSubstring(int, int) override {}
    QString attributes(int offset, int* startOffset, int* endOffset) const override;

  private:
    QString printedText() const;
};

} // namespace forms
