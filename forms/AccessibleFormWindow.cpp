#include "AccessibleFormWindow.h"
#include "AccessibleControl.h"
#include "FormWindow.h"

#include <algorithm>
#include <vector>

namespace forms {

namespace {

// The window's controls first, in the order Qt finds them, then its table of cells in the place
// of the labels it holds, and its announcer last.
class AccessibleFormWindow : public QAccessibleWidget {
  public:
    explicit AccessibleFormWindow(FormWindow* window)
        : QAccessibleWidget(window, QAccessible::Window) {}

    int childCount() const override { return static_cast<int>(children().size()); }
    QAccessibleInterface* child(int index) const override {
        const std::vector<QAccessibleInterface*> nodes = children();
        return index >= 0 && index < childCount() ? nodes[index] : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        const std::vector<QAccessibleInterface*> nodes = children();
        const auto found = std::find(nodes.begin(), nodes.end(), child);
        return found == nodes.end() ? -1 : static_cast<int>(found - nodes.begin());
    }

  private:
    FormWindow& formWindow() const { return *static_cast<FormWindow*>(widget()); }

    std::vector<QAccessibleInterface*> children() const {
        std::vector<QAccessibleInterface*> nodes;
        CellTable& table = formWindow().cellTable();
        for (int i = 0; i < QAccessibleWidget::childCount(); ++i) {
            QAccessibleInterface* node = QAccessibleWidget::child(i);
            const auto* control = node ? qobject_cast<const QWidget*>(node->object()) : nullptr;
            if (!control || !table.placeOf(control))
                nodes.push_back(node);
        }
        if (table.rowCount() > 0)
            nodes.push_back(QAccessible::queryAccessibleInterface(&table));
        nodes.push_back(QAccessible::queryAccessibleInterface(&formWindow().announcer()));
        return nodes;
    }
};

} // namespace

Announcer::Announcer(QWidget* window) : QObject(window) {}

void Announcer::announce(const QString& text) {
    text_ = text;
    // A notification is read when it shows; shown anew, it is read anew.
    tellScreenReaders(this, QAccessible::ObjectShow);
}

void makeWindowsAccessible() {
    useAccessibleInterface<FormWindow, AccessibleFormWindow>();
    useAccessibleInterface<Announcer, AccessibleLeaf<Announcer, QAccessible::Notification>>();
}

} // namespace forms
