#include "ReadableTable.h"

#include <QAccessible>

ReadableTable::ReadableTable(QWidget *parent) : ReadableTable(0, 0, parent)
{}

ReadableTable::ReadableTable(int rows, int columns, QWidget *parent) : QTableWidget(rows, columns, parent)
{
    // Tab moving from cell to cell would keep the keyboard in the table for as many presses as
    // it has cells; the arrows move inside it.
    setTabKeyNavigation(false);
}

void ReadableTable::focusInEvent(QFocusEvent *event)
{
    // A table that takes the focus has a cell to read: the first, if none was current (as after
    // it was filled again).
    if (!currentIndex().isValid() && rowCount() > 0 && columnCount() > 0)
        selectionModel()->setCurrentIndex(model()->index(0, 0), QItemSelectionModel::NoUpdate);
    QTableWidget::focusInEvent(event);
    nameRow(currentIndex().row());
}

void ReadableTable::currentChanged(const QModelIndex &current, const QModelIndex &previous)
{
    // Named before the view tells assistive technology that the focus moved; the whole row,
    // which a screen reader reads when the row changes.
    nameRow(current.row());
    QTableWidget::currentChanged(current, previous);
}

void ReadableTable::dataChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight,
                                const QList<int> &roles)
{
    QTableWidget::dataChanged(topLeft, bottomRight, roles);
    const int row = currentIndex().row();
    if (row >= topLeft.row() && row <= bottomRight.row())
        nameRow(row);
}

void ReadableTable::nameRow(int row)
{
    if (row < 0)
        return;
    for (int column = 0; column < columnCount(); ++column)
        nameCell(model()->index(row, column));
}

void ReadableTable::nameCell(const QModelIndex &index)
{
    QTableWidgetItem *cell = index.isValid() ? item(index.row(), index.column()) : nullptr;
    if (!cell)
        return;
    const QString row = model()->headerData(index.row(), Qt::Vertical).toString();
    const QString column = model()->headerData(index.column(), Qt::Horizontal).toString();
    const QString shown = cell->text().simplified();
    const QString name = tr("%1、%2: %3").arg(row, column, shown.isEmpty() ? tr("空") : shown);
    if (cell->data(Qt::AccessibleTextRole).toString() == name)
        return; // and so no change is reported twice, nor this called again by its own change
    cell->setData(Qt::AccessibleTextRole, name);
    // A screen reader that has read the cell before keeps the name it read until told.
    if (!QAccessible::isActive())
        return;
    QAccessibleInterface *view = QAccessible::queryAccessibleInterface(this);
    QAccessibleTableInterface *table = view ? view->tableInterface() : nullptr;
    if (QAccessibleInterface *shown = table ? table->cellAt(index.row(), index.column()) : nullptr) {
        QAccessibleEvent renamed(shown, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&renamed);
    }
}
