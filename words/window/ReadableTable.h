#pragma once
// A table read as a spreadsheet is: Tab and Shift+Tab leave it, the arrows move inside, and
// the cells of the row that takes the keyboard focus are named with their row's and column's
// headings ("Hana、Animals: 90% / 90% / 2 回"), so that a screen reader says whose figure it
// is and of which column. What the table shows does not change.

#include <QTableWidget>

class ReadableTable : public QTableWidget
{
    Q_OBJECT

public:
    explicit ReadableTable(QWidget *parent = nullptr);
    ReadableTable(int rows, int columns, QWidget *parent = nullptr);

protected:
    void focusInEvent(QFocusEvent *event) override;
    void currentChanged(const QModelIndex &current, const QModelIndex &previous) override;
    void dataChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight,
                     const QList<int> &roles = QList<int>()) override;

private:
    void nameRow(int row);
    void nameCell(const QModelIndex &index);
};
