#pragma once
// Word lists from spreadsheets: comma- or tab-separated values, quoted as RFC 4180 quotes
// them (a quoted field may hold separators, quotes written twice and line breaks).

#include "SourceText.h"

#include <QList>
#include <functional>

struct TableOptions
{
    QChar separator;       // ',' or '\t'
    bool header = false;   // the first row that is not wholly empty names the columns
    int englishColumn = 1; // from 1
    int japaneseColumn = 2;
    qsizetype start = 0; // where the rows begin, after Anki's header lines
};

// Tab for a .tsv or .tab file, comma for .csv; otherwise a tab in the first line decides.
QChar SeparatorFor(const QString &path, const QString &text);

// The first `count` rows that are not wholly empty, every field of each, as the table is read.
QList<QStringList> FirstRows(const SourceText &source, QChar separator, qsizetype start, int count);

// Hands each row to `take` as it is read, so that a long list is never held whole. Rows that
// are wholly empty are left out; a missing column reads as an empty field. Raises the
// library's Exception, naming the file, line and column, for a quoted field that never ends.
void ReadTable(const SourceText &source, const TableOptions &options,
               const std::function<void(const SourcePair &)> &take);
