#pragma once
// Which columns of a word list hold the English and the Japanese, and whether its first row
// names the columns rather than being a pair. A heading row decides first ("英語", "意味",
// "Word", in either width and any case); what the cells hold decides only for a side no heading
// names. A choice the rows leave open is never guessed: the candidates are handed back for the
// teacher to choose from. `check` asks the same of a question file's English lines.

#include <QList>
#include <QStringList>
#include <QStringView>

#include <optional>

enum class CellKind { Empty, Number, Japanese, Latin, Other };
// Japanese when any character is kana or kanji; else Latin when any is a Latin letter; a
// number is digits with at most a few marks around them ("12", "3.", "(4)").
CellKind KindOfCell(QStringView cell);

// What a heading says its column holds.
enum class HeadingRole { None, English, Japanese, Neither };
HeadingRole RoleOfHeading(QStringView cell);

// A column's letter as a spreadsheet shows it: 1 is "A", 27 is "AA".
QString ColumnLetter(int column);
// The column a letter names ("B", "ab"), or 0 when the text is no column letter.
int ColumnOfLetter(QStringView text);

struct ColumnChoice
{
    int english = 1; // from 1
    int japanese = 2;
    QList<int> numbers;  // columns that hold numbers, left out
    bool header = false; // the first row is skipped
    bool englishByHeading = false;
    bool japaneseByHeading = false;
    // A side the rows cannot settle: the columns that may hold it, in order. Empty when settled.
    bool doubtJapanese = false;
    QList<int> doubt;
};

struct GivenColumns
{
    std::optional<int> english; // from 1
    std::optional<int> japanese;
};

// rows: the first rows of the list, each cell of each; fields: the columns that may hold a
// side, in order. Columns and header given are kept as given; a side not given is found.
ColumnChoice ChooseColumns(const QList<QStringList> &rows, const QList<int> &fields, GivenColumns given,
                           std::optional<bool> givenHeader);

// "B (英語)": a column by its letter and, when the first row is a heading row, its heading.
QString ColumnName(int column, const QStringList &firstRow, bool header);
