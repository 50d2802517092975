#pragma once

#include "forms/screenreader/AccessibleControl.h"

namespace forms {

class LabelWidget;
struct TablePlace;

// A label in a table of cells reads as its row's heading or as a cell under its headings. A
// screen reader that is not in the table, as one reviewing the screen, reads a cell by its name
// alone: the name says the cell's heading too.
class AccessibleLabel : public AccessibleControl, public QAccessibleTableCellInterface {
  public:
    explicit AccessibleLabel(LabelWidget* label);

    QString text(QAccessible::Text kind) const override;
    QAccessible::Role role() const override;
    QAccessibleInterface* parent() const override;
    void* interface_cast(QAccessible::InterfaceType type) override;

    bool isSelected() const override { return false; }
    QList<QAccessibleInterface*> columnHeaderCells() const override;
    QList<QAccessibleInterface*> rowHeaderCells() const override;
    int columnIndex() const override;
    int rowIndex() const override;
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    QAccessibleInterface* table() const override;

  private:
    const TablePlace* placeInTable() const;
};

} // namespace forms
