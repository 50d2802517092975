/*
 * Builds the list of the window's accessible children anew on every call, so count, index and
 * lookup all follow one order. Widgets that have a place in the cell table are dropped from Qt's
 * own list and reached through the table instead.
 */
#include "AccessibleFormWindow.h"
#include "FormWindow.h"
#include "forms/screenreader/AccessibleControl.h"
#include "forms/screenreader/AccessibleLeaf.h"

#include <algorithm>

namespace forms {

AccessibleFormWindow::AccessibleFormWindow(FormWindow* window)
    : QAccessibleWidget(window, QAccessible::Window) {}

int AccessibleFormWindow::childCount() const {
    return static_cast<int>(children().size());
}

QAccessibleInterface* AccessibleFormWindow::child(int index) const {
    const std::vector<QAccessibleInterface*> nodes = children();
    // In a list of four nodes, index 3 gives the last one, while 4 and -1 give null.
    return index >= 0 && index < childCount() ? nodes[index] : nullptr;
}

int AccessibleFormWindow::indexOfChild(const QAccessibleInterface* child) const {
    const std::vector<QAccessibleInterface*> nodes = children();
    const auto found = std::find(nodes.begin(), nodes.end(), child);
    return found == nodes.end() ? -1 : static_cast<int>(found - nodes.begin());
}

FormWindow& AccessibleFormWindow::formWindow() const {
    // The constructor takes only a FormWindow, which is why the downcast holds.
    return *static_cast<FormWindow*>(widget());
}

std::vector<QAccessibleInterface*> AccessibleFormWindow::children() const {
    std::vector<QAccessibleInterface*> nodes;
    CellTable& table = formWindow().cellTable();
    for (int i = 0; i < QAccessibleWidget::childCount(); ++i) {
        QAccessibleInterface* node = QAccessibleWidget::child(i);
        const auto* control = node ? qobject_cast<const QWidget*>(node->object()) : nullptr;
        // A node that stands for no widget cannot be looked up in the table, so it stays in the
        // list.
        if (!control || !table.placeOf(control))
            nodes.push_back(node);
    }
    // A table without rows is left out.
    if (table.rowCount() > 0)
        nodes.push_back(QAccessible::queryAccessibleInterface(&table));
    nodes.push_back(QAccessible::queryAccessibleInterface(&formWindow().announcer()));
    return nodes;
}

void makeWindowsAccessible() {
    useAccessibleInterface<FormWindow, AccessibleFormWindow>();
    useAccessibleInterface<Announcer, AccessibleLeaf<Announcer, QAccessible::Notification>>();
}

} // namespace forms
