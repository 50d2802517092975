#include "LabelWidget.h"
#include "AccessibleControl.h"
#include "Borders.h"
#include "CellTable.h"
#include "ScreenReaderNotices.h"

#include <QPainter>
#include <QStyle>

namespace forms {

namespace {

// A label in a table of cells reads as its row's heading or as a cell under its headings. A
// screen reader that is not in the table, as one reviewing the screen, reads a cell by its name
// alone: the name says the cell's heading too.
class AccessibleCaption : public AccessibleControl, public QAccessibleTableCellInterface {
  public:
    explicit AccessibleCaption(LabelBox* box) : AccessibleControl(box, QAccessible::StaticText) {}

    QString text(QAccessible::Text kind) const override {
        QString named = AccessibleControl::text(kind);
        if (kind != QAccessible::Name || !named.isEmpty())
            return named;
        const auto* box = static_cast<const LabelBox*>(widget());
        if (box->spokenHeading().isEmpty() || box->text().isEmpty())
            return box->text();
        return box->spokenHeading() + u' ' + box->text();
    }
    QAccessible::Role role() const override {
        const TablePlace* place = placeInTable();
        if (!place)
            return AccessibleControl::role();
        return place->isRowHeading() ? QAccessible::RowHeader : QAccessible::Cell;
    }
    QAccessibleInterface* parent() const override {
        CellTable* table = CellTable::of(widget());
        return table ? QAccessible::queryAccessibleInterface(table) : AccessibleControl::parent();
    }
    void* interface_cast(QAccessible::InterfaceType type) override {
        const TablePlace* place = placeInTable();
        if (type == QAccessible::TableCellInterface && place && !place->isRowHeading())
            return static_cast<QAccessibleTableCellInterface*>(this);
        return AccessibleControl::interface_cast(type);
    }

    bool isSelected() const override { return false; }
    QList<QAccessibleInterface*> columnHeaderCells() const override {
        return {QAccessible::queryAccessibleInterface(
            CellTable::of(widget())->columnHeading(placeInTable()->column))};
    }
    QList<QAccessibleInterface*> rowHeaderCells() const override {
        QWidget* heading = CellTable::of(widget())->at(placeInTable()->row, 0);
        if (!heading)
            return {};
        return {QAccessible::queryAccessibleInterface(heading)};
    }
    int columnIndex() const override { return placeInTable()->column - 1; }
    int rowIndex() const override { return placeInTable()->row; }
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    QAccessibleInterface* table() const override {
        return QAccessible::queryAccessibleInterface(CellTable::of(widget()));
    }

  private:
    const TablePlace* placeInTable() const {
        const CellTable* table = CellTable::of(widget());
        return table ? table->placeOf(widget()) : nullptr;
    }
};

} // namespace

LabelBox::LabelBox(QWidget* parent) : PacedWidget(parent) {
    useAccessibleInterface<LabelBox, AccessibleCaption>();
    // The box fills its own background with the painter that draws its caption.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void LabelBox::setText(const QString& text) {
    if (text == text_)
        return;
    text_ = text;
    changed();
    tellScreenReadersSoon(this, [this] { tellScreenReaders(this, QAccessible::NameChanged); });
}

QRect LabelBox::takeChangedArea() {
    if (text_ == shownText_)
        return {};
    shownText_ = text_;
    // The border stays as it is painted: only the caption's area changes.
    return contentsRect();
}

void LabelBox::setAlignment(Qt::Alignment alignment) {
    alignment_ = alignment;
    update();
}

void LabelBox::setBorder(Border border) {
    border_ = border;
    const int width = borderWidth(border);
    // The caption lies inside the border.
    setContentsMargins(width, width, width, width);
    update();
}

void LabelBox::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), palette().brush(backgroundRole()));
    const Qt::Alignment alignment = QStyle::visualAlignment(Qt::LeftToRight, alignment_);
    const auto flags = static_cast<int>(alignment.toInt() | Qt::TextForceLeftToRight);
    painter.drawText(contentsRect(), flags, text_);
    drawBorder(painter, rect(), border_);
}

} // namespace forms
