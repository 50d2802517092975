#include "CellTable.h"
#include "AccessibleControl.h"

#include <QWidget>
#include <algorithm>

namespace forms {

namespace {

QAccessibleInterface* nodeOf(QObject* object) {
    return object ? QAccessible::queryAccessibleInterface(object) : nullptr;
}

// Nothing in the table can be selected, and it has no caption of its own: the window's title
// and the labels around it say what it is.
class AccessibleCellTable : public QAccessibleObject, public QAccessibleTableInterface {
  public:
    explicit AccessibleCellTable(CellTable* table) : QAccessibleObject(table) {}

    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TableInterface)
            return static_cast<QAccessibleTableInterface*>(this);
        return QAccessibleObject::interface_cast(type);
    }
    QAccessibleInterface* parent() const override { return nodeOf(table().parent()); }
    int childCount() const override { return static_cast<int>(table().labels().size()); }
    QAccessibleInterface* child(int index) const override {
        const std::vector<QWidget*> labels = table().labels();
        return index >= 0 && index < childCount() ? nodeOf(labels[index]) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        const std::vector<QWidget*> labels = table().labels();
        const auto found =
            std::find(labels.begin(), labels.end(), child ? child->object() : nullptr);
        return found == labels.end() ? -1 : static_cast<int>(found - labels.begin());
    }
    QAccessible::Role role() const override { return QAccessible::Table; }
    QAccessible::State state() const override {
        QAccessible::State state;
        state.readOnly = true;
        return state;
    }
    QString text(QAccessible::Text) const override { return {}; }
    // Where its labels show, so that a review of the screen looks inside it.
    QRect rect() const override {
        QRect united;
        for (QWidget* label : table().labels())
            united |= nodeOf(label)->rect();
        return united;
    }

    QAccessibleInterface* caption() const override { return nullptr; }
    QAccessibleInterface* summary() const override { return nullptr; }
    QAccessibleInterface* cellAt(int row, int column) const override {
        return nodeOf(table().at(row, column + 1));
    }
    QString columnDescription(int column) const override {
        const ColumnHeading* heading = table().columnHeading(column + 1);
        return heading ? heading->text() : QString();
    }
    QString rowDescription(int row) const override {
        QAccessibleInterface* heading = nodeOf(table().at(row, 0));
        return heading ? heading->text(QAccessible::Name) : QString();
    }
    int rowCount() const override { return table().rowCount(); }
    int columnCount() const override { return table().cellColumnCount(); }
    int selectedCellCount() const override { return 0; }
    int selectedColumnCount() const override { return 0; }
    int selectedRowCount() const override { return 0; }
    QList<QAccessibleInterface*> selectedCells() const override { return {}; }
    QList<int> selectedColumns() const override { return {}; }
    QList<int> selectedRows() const override { return {}; }
    bool isColumnSelected(int) const override { return false; }
    bool isRowSelected(int) const override { return false; }
    bool selectRow(int) override { return false; }
    bool selectColumn(int) override { return false; }
    bool unselectRow(int) override { return false; }
    bool unselectColumn(int) override { return false; }
    void modelChange(QAccessibleTableModelChangeEvent*) override {}

  private:
    CellTable& table() const { return *static_cast<CellTable*>(object()); }
};

} // namespace

CellTable::CellTable(QWidget* window) : QObject(window) {
    useAccessibleInterface<CellTable, AccessibleCellTable>();
    useAccessibleInterface<ColumnHeading,
                           AccessibleLeaf<ColumnHeading, QAccessible::ColumnHeader>>();
}

void CellTable::add(QWidget* label, const TablePlace& place, const QString& columnHeading) {
    const auto before = [](const TablePlace& a, const TablePlace& b) {
        return std::pair(a.row, a.column) < std::pair(b.row, b.column);
    };
    // Labels given the same place keep the order they were added in, and at() finds the first.
    const auto at =
        std::upper_bound(members_.begin(), members_.end(), place,
                         [&](const TablePlace& p, const Member& m) { return before(p, m.place); });
    members_.insert(at, {label, place});
    if (place.isRowHeading())
        return;
    // Columns may arrive in any order: adding column 3 first makes three slots, the first two null
    // until their columns come.
    if (headings_.size() < static_cast<std::size_t>(place.column))
        headings_.resize(place.column, nullptr);
    // The first cell added to a column settles its heading; text passed with later cells is
    // ignored.
    if (!headings_[place.column - 1])
        headings_[place.column - 1] = new ColumnHeading(this, columnHeading);
}

CellTable* CellTable::of(const QWidget* label) {
    // Only the window's direct children are searched, so the table must have been made with that
    // window as its parent.
    CellTable* table =
        label->window()->findChild<CellTable*>(QString(), Qt::FindDirectChildrenOnly);
    return table && table->placeOf(label) ? table : nullptr;
}

// The result points into members_, so it holds only until the next add().
const TablePlace* CellTable::placeOf(const QWidget* label) const {
    const auto found = std::find_if(members_.begin(), members_.end(),
                                    [label](const Member& m) { return m.label == label; });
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
    // The last member has the highest row, so rows 0 and 4 alone give a count of 5.
    return members_.empty() ? 0 : members_.back().place.row + 1;
}

int CellTable::cellColumnCount() const {
    return static_cast<int>(headings_.size());
}

ColumnHeading* CellTable::columnHeading(int column) const {
    return column >= 1 && column <= cellColumnCount() ? headings_[column - 1] : nullptr;
}

} // namespace forms
