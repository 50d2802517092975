/*
 * Presents a label to screen readers as static text or, if its window's table holds it, as a cell
 * or row heading. The place is looked up in the table at each call and not stored here. The cell
 * methods need a label that has a place, which interface_cast ensures by giving out the cell
 * interface for such labels alone.
 */
#include "AccessibleLabel.h"
#include "LabelWidget.h"
#include "forms/screenreader/CellTable.h"

namespace forms {

AccessibleLabel::AccessibleLabel(LabelWidget* label)
    : AccessibleControl(label, QAccessible::StaticText) {}

QString AccessibleLabel::text(QAccessible::Text kind) const {
    QString named = AccessibleControl::text(kind);
    if (kind != QAccessible::Name || !named.isEmpty())
        return named;
    const auto* label = static_cast<const LabelWidget*>(widget());
    // Heading "Left" and caption "12" read as "Left 12"; with an empty caption the name stays
    // empty, so the heading is not spoken alone.
    if (label->spokenHeading().isEmpty() || label->text().isEmpty())
        return label->text();
    return label->spokenHeading() + u' ' + label->text();
}

QAccessible::Role AccessibleLabel::role() const {
    const TablePlace* place = placeInTable();
    if (!place)
        return AccessibleControl::role();
    return place->isRowHeading() ? QAccessible::RowHeader : QAccessible::Cell;
}

QAccessibleInterface* AccessibleLabel::parent() const {
    CellTable* table = CellTable::of(widget());
    return table ? QAccessible::queryAccessibleInterface(table) : AccessibleControl::parent();
}

void* AccessibleLabel::interface_cast(QAccessible::InterfaceType type) {
    const TablePlace* place = placeInTable();
    // The cast must come before the pointer turns into void*, as the cell interface is a second
    // base at its own address.
    if (type == QAccessible::TableCellInterface && place && !place->isRowHeading())
        return static_cast<QAccessibleTableCellInterface*>(this);
    return AccessibleControl::interface_cast(type);
}

QList<QAccessibleInterface*> AccessibleLabel::columnHeaderCells() const {
    return {QAccessible::queryAccessibleInterface(
        CellTable::of(widget())->columnHeading(placeInTable()->column))};
}

QList<QAccessibleInterface*> AccessibleLabel::rowHeaderCells() const {
    QWidget* heading = CellTable::of(widget())->at(placeInTable()->row, 0);
    if (!heading)
        return {};
    return {QAccessible::queryAccessibleInterface(heading)};
}

int AccessibleLabel::columnIndex() const {
    // Screen readers count the columns of cells from 0, the table from 1, since its column 0 holds
    // the row headings.
    return placeInTable()->column - 1;
}

int AccessibleLabel::rowIndex() const {
    return placeInTable()->row;
}

QAccessibleInterface* AccessibleLabel::table() const {
    return QAccessible::queryAccessibleInterface(CellTable::of(widget()));
}

const TablePlace* AccessibleLabel::placeInTable() const {
    const CellTable* table = CellTable::of(widget());
    return table ? table->placeOf(widget()) : nullptr;
}

} // namespace forms
