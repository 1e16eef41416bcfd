#pragma once
// What `make` would write from one list with the window's settings, seen before it is written:
// the pairs as the quiz will ask them, and every problem make and check report, each beside
// the pair it names. Made by the command's own code; nothing here decides a rule of its own.

#include "ListFormats.h"
#include "Make.h"

#include <QStringList>

struct PreviewRow
{
    QString english;
    QString japanese;
    QStringList problems;
};

struct MakePreview
{
    MadeFile made; // made.bytes is the question file when writable()
    QList<PreviewRow> rows;
    QStringList general; // problems that name no pair
    QString failure;     // the list could not be read at all
    ListKind kind = ListKind::Table;
    QStringList sheets;   // of a workbook, by name
    QStringList headings; // as MadeFile::headings, also when the columns are in doubt
    QList<int> doubt;     // the columns that may hold a side the rows leave open
    bool doubtJapanese = false;
    bool writable() const { return failure.isEmpty() && made.problems.isEmpty(); }
};

MakePreview PreviewMake(MakeOptions options);

// A message of the command's worded for the window: the settings named as the window names
// them, never as options of the command line.
QString InWindowWords(const QString &message);
