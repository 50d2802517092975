#pragma once

#include "forms/screenreader/AccessibleControl.h"

namespace forms {

class PictureBoxWidget;

// What a screen reader finds in a picture box: the texts printed on it as read-only text, one line
// each, its caret at the line read from, and where on the screen each character shows. A picture
// box whose drawing has a description is a picture, and its description is part of its name: a
// screen reader speaks a picture's name as it comes to it, never a description.
class AccessiblePictureBox : public AccessibleControl, public QAccessibleTextInterface {
  public:
    explicit AccessiblePictureBox(PictureBoxWidget* pictureBox);

    void* interface_cast(QAccessible::InterfaceType type) override;
    QAccessible::State state() const override;
    QAccessible::Role role() const override;
    QString text(QAccessible::Text kind) const override;
    QString text(int startOffset, int endOffset) const override;
    int characterCount() const override;
    int cursorPosition() const override;
    void setCursorPosition(int position) override;
    void selection(int, int* startOffset, int* endOffset) const override;
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    QRect characterRect(int offset) const override;
    int offsetAtPoint(const QPoint& point) const override;
    void scrollToSubstring(int, int) override {}
    QString attributes(int offset, int* startOffset, int* endOffset) const override;

  private:
    QString printedText() const;
};

} // namespace forms
