#pragma once

#include <QAccessibleWidget>
#include <vector>

namespace forms {

class FormWindow;

// The window's controls first, in the order Qt finds them, then its table of cells in the place
// of the labels it holds, and its announcer last.
class AccessibleFormWindow : public QAccessibleWidget {
  public:
    explicit AccessibleFormWindow(FormWindow* window);

    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;

  private:
    FormWindow& formWindow() const;
    std::vector<QAccessibleInterface*> children() const;
};

// Lets screen readers find the program's windows as frames, named by their captions, with
// each window's announcer among its children.
void makeWindowsAccessible();

} // namespace forms
