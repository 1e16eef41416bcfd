#pragma once
// The kinds of word list `make` reads, and how each is known: one table that make, the
// window's open dialog and the help all read, so that none of them knows a kind the others do
// not. Also the spare files office programs leave beside a workbook, told from the lists.

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

enum class ListKind { QuestionFile, Kvtml, Table, Workbook };

struct ListFormat
{
    ListKind kind;
    const char *name;     // translated in the context "pelmar-words"
    QStringList suffixes; // lower case, without the dot
    bool read = true;     // false: known only to say what to do with it instead
};

const QList<ListFormat> &ListFormats();

// By content first (a workbook's archive or container, KVTML's root element), then by suffix.
ListKind KindOfList(const QString &path, const QByteArray &bytes);

// "*.csv *.tsv ...": every suffix of the table, for an open dialog's filter.
QString ListPatterns();
// One line a format: its name and suffixes, for the help.
QString ListFormatsText();

// What an office program's spare file is ("~$lesson.xlsx" of Excel, ".~lock.lesson.xlsx#" of
// LibreOffice) and which file to open instead; empty for any other file.
QString SpareFileAdvice(const QString &path);
// Said when such a spare file stands beside the list: the program has it open, and edits not
// yet saved there are not in what is read. Empty when none does.
QString OpenElsewhereNote(const QString &path);
