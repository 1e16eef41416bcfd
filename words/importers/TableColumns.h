#pragma once
// Which columns of a word list hold the English and the Japanese, and whether its first row
// names the columns rather than being a pair, read from what the cells hold: a list laid out
// "No.,英語,日本語", or with Japanese first, is taken right without options. `check` asks the
// same of a question file's English lines.

#include <QList>
#include <QStringList>
#include <QStringView>

#include <optional>

enum class CellKind { Empty, Number, Japanese, Latin, Other };
// Japanese when any character is kana or kanji; else Latin when any is a Latin letter; a
// number is digits with at most a few marks around them ("12", "3.", "(4)").
CellKind KindOfCell(QStringView cell);

struct ColumnChoice
{
    int english = 1; // from 1
    int japanese = 2;
    QList<int> numbers;  // columns that hold numbers, left out
    bool header = false; // the first row is skipped
};

// rows: the first rows of the list, each cell of each; fields: the columns that may hold a
// side, in order. Columns and header given on the command line are kept as given.
ColumnChoice ChooseColumns(const QList<QStringList> &rows, const QList<int> &fields,
                           std::optional<QPair<int, int>> givenColumns, std::optional<bool> givenHeader);
