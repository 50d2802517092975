/*
 * Records which label stands at which row and column of a window, for the screen reader's view of
 * it. Labels are kept sorted by place, whatever order they are added in, and the lookups and the
 * row count build on that list. Column headings are objects of their own, made as the first label
 * of a column arrives.
 */
#include "CellTable.h"
#include "AccessibleCellTable.h"
#include "AccessibleControl.h"
#include "AccessibleLeaf.h"

#include <QWidget>
#include <algorithm>

namespace forms {

CellTable::CellTable(QWidget* window) : QObject(window) {
    useAccessibleInterface<CellTable, AccessibleCellTable>();
    useAccessibleInterface<ColumnHeading,
                           AccessibleLeaf<ColumnHeading, QAccessible::ColumnHeader>>();
}

void CellTable::add(QWidget* label, const TablePlace& place, const QString& columnHeading) {
    const auto before = [](const TablePlace& a, const TablePlace& b) {
        return std::pair(a.row, a.column) < std::pair(b.row, b.column);
    };
    // Inserting after equal places keeps the earlier label in front, and at() then finds that one.
    const auto at =
        std::upper_bound(members_.begin(), members_.end(), place,
                         [&](const TablePlace& p, const Member& m) { return before(p, m.place); });
    members_.insert(at, {label, place});
    if (place.isRowHeading())
        return;
    // Slot 0 belongs to column 1. If the first label is in column 3, three slots are made and the
    // first two stay null until their columns get a label.
    if (headings_.size() < static_cast<std::size_t>(place.column))
        headings_.resize(place.column, nullptr);
    // The first label of a column decides its heading; texts given by later ones are ignored. The
    // table owns the heading as its parent.
    if (!headings_[place.column - 1])
        headings_[place.column - 1] = new ColumnHeading(this, columnHeading);
}

CellTable* CellTable::of(const QWidget* label) {
    // The search is limited to direct children because the constructor makes the table a child of
    // the window itself.
    CellTable* table =
        label->window()->findChild<CellTable*>(QString(), Qt::FindDirectChildrenOnly);
    return table && table->placeOf(label) ? table : nullptr;
}

const TablePlace* CellTable::placeOf(const QWidget* label) const {
    const auto found = std::find_if(members_.begin(), members_.end(),
                                    [label](const Member& m) { return m.label == label; });
    // The result points into the member list, so it must not be kept across add().
    return found == members_.end() ? nullptr : &found->place;
}

QWidget* CellTable::at(int row, int column) const {
    const auto found = std::find_if(members_.begin(), members_.end(), [&](const Member& m) {
        return m.place.row == row && m.place.column == column;
    });
    return found == members_.end() ? nullptr : found->label.data();
}

std::vector<QWidget*> CellTable::labels() const {
    std::vector<QWidget*> labels;
    for (const Member& member : members_)
        if (member.label)
            labels.push_back(member.label);
    return labels;
}

int CellTable::rowCount() const {
    // The last member has the highest row because of the sorting. Gaps count too: labels in rows 0
    // and 4 alone make five rows.
    return members_.empty() ? 0 : members_.back().place.row + 1;
}

int CellTable::cellColumnCount() const {
    return static_cast<int>(headings_.size());
}

ColumnHeading* CellTable::columnHeading(int column) const {
    return column >= 1 && column <= cellColumnCount() ? headings_[column - 1] : nullptr;
}

} // namespace forms
