/*
 * Presents a CellTable to screen readers as a table, keeping no copy of its contents: each query
 * reads the labels and headings afresh. As children, the labels include the row headings; as
 * cells, they are addressed without the heading column, so column numbers shift by one between the
 * two classes.
 */
#include "AccessibleCellTable.h"
#include "CellTable.h"

#include <QWidget>
#include <algorithm>

namespace forms {

namespace {

QAccessibleInterface* nodeOf(QObject* object) {
    return object ? QAccessible::queryAccessibleInterface(object) : nullptr;
}

} // namespace

AccessibleCellTable::AccessibleCellTable(CellTable* table) : QAccessibleObject(table) {}

void* AccessibleCellTable::interface_cast(QAccessible::InterfaceType type) {
    // The cast has to come before the conversion to void*: the table interface is a second base at
    // its own address, which the caller could not recover afterwards.
    if (type == QAccessible::TableInterface)
        return static_cast<QAccessibleTableInterface*>(this);
    return QAccessibleObject::interface_cast(type);
}

QAccessibleInterface* AccessibleCellTable::parent() const {
    return nodeOf(table().parent());
}

int AccessibleCellTable::childCount() const {
    return static_cast<int>(table().labels().size());
}

QAccessibleInterface* AccessibleCellTable::child(int index) const {
    const std::vector<QWidget*> labels = table().labels();
    return index >= 0 && index < childCount() ? nodeOf(labels[index]) : nullptr;
}

int AccessibleCellTable::indexOfChild(const QAccessibleInterface* child) const {
    const std::vector<QWidget*> labels = table().labels();
    // A null child is looked up as a null object, which labels() leaves out, so it gives -1.
    const auto found = std::find(labels.begin(), labels.end(), child ? child->object() : nullptr);
    return found == labels.end() ? -1 : static_cast<int>(found - labels.begin());
}

QAccessible::State AccessibleCellTable::state() const {
    QAccessible::State state;
    state.readOnly = true;
    return state;
}

QRect AccessibleCellTable::rect() const {
    // The null rectangle is neutral in a union, so a table with no labels reports an empty area.
    QRect united;
    for (QWidget* label : table().labels())
        united |= nodeOf(label)->rect();
    return united;
}

QAccessibleInterface* AccessibleCellTable::cellAt(int row, int column) const {
    // The reader's column 0 is the table's column 1, since column 0 there holds the row headings.
    // A place without a label gives null.
    return nodeOf(table().at(row, column + 1));
}

QString AccessibleCellTable::columnDescription(int column) const {
    const ColumnHeading* heading = table().columnHeading(column + 1);
    return heading ? heading->text() : QString();
}

QString AccessibleCellTable::rowDescription(int row) const {
    // The row's description is the accessible name of its heading label, not a separately stored
    // text.
    QAccessibleInterface* heading = nodeOf(table().at(row, 0));
    return heading ? heading->text(QAccessible::Name) : QString();
}

int AccessibleCellTable::rowCount() const {
    return table().rowCount();
}

int AccessibleCellTable::columnCount() const {
    return table().cellColumnCount();
}

CellTable& AccessibleCellTable::table() const {
    return *static_cast<CellTable*>(object());
}

} // namespace forms
