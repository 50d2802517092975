#pragma once

#include "forms/design/Design.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <vector>

class QWidget;

namespace forms {

// What a screen reader finds as the heading of a column of cells: the heading is spread over
// labels of its own on the screen, so it is an object that shows nothing.
class ColumnHeading : public QObject {
    Q_OBJECT

  public:
    ColumnHeading(QObject* table, const QString& text) : QObject(table), text_(text) {}
    const QString& text() const { return text_; }

  private:
    QString text_;
};

// A window's labels that a screen reader reads as a table: each cell under its row's heading and
// its column's heading, so that a value is heard with what it is. The labels stay where they are
// and show as they do; only what a screen reader finds changes: the table in the window's place
// of its labels.
class CellTable : public QObject {
    Q_OBJECT

  public:
    explicit CellTable(QWidget* window);

    void add(QWidget* label, const TablePlace& place, const QString& columnHeading);

    // The window's table of the label, if it stands in one.
    static CellTable* of(const QWidget* label);
    const TablePlace* placeOf(const QWidget* label) const;
    // The label at the row and column, column 0 the row's heading; null if there is none.
    QWidget* at(int row, int column) const;
    // Row by row, each row's heading first.
    std::vector<QWidget*> labels() const;
    int rowCount() const;
    int cellColumnCount() const; // the headings' column aside
    // The heading of the column of cells (from 1); null if there is none.
    ColumnHeading* columnHeading(int column) const;

  private:
    struct Member {
        QPointer<QWidget> label;
        TablePlace place;
    };

    std::vector<Member> members_; // by row, then column
    std::vector<ColumnHeading*> headings_;
};

} // namespace forms
