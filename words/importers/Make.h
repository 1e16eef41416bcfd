#pragma once
// `make`: a question file from spreadsheet exports, KVTML files and other question files.
// Every character is checked before anything is written: one the question file cannot hold
// is listed with its place, and nothing is written unless the teacher asks for '?' instead.

#include "Exceptions.h"
#include "LookAlikes.h"
#include "Problems.h"
#include "QuestionFile.h"
#include "SourceText.h"

#include <QStringList>
#include <optional>

struct MakeOptions
{
    QStringList inputs;
    std::optional<QString> title;
    std::optional<int> fontSize;
    std::optional<int> seconds;
    std::optional<bool> header; // --header or --no-header; found from the rows when neither
    // A table's column by number, letter or heading; KVTML's identifier. Either may be given
    // alone: empty is found from the rows (tables), the first or second identifier (KVTML).
    QString englishColumn;
    QString japaneseColumn;
    bool replace = false;
    std::optional<TextEncoding> encoding; // of CSV/TSV inputs; detected when not given
    std::optional<quint32> shuffleSeed;
    // Of workbook inputs: a name, or a number from 1; empty for the first. A sheet named here
    // titles the file when no title is given: a teacher keeps one lesson a sheet.
    QString sheet;
    bool notePairLines = false; // fill MadeFile::pairLines
};

struct MadeFile
{
    QuestionHeader header;
    // The whole question file, once made without problems; with problems, only the pairs' lines
    // (a side that could not be made stands empty). Only these bytes are kept of the pairs: a
    // list of them would cost several times as much.
    AnsiString bytes;
    // With notePairLines, unless shuffled: the line of its input each pair begins on.
    QList<int> pairLines;
    qsizetype pairs = 0;
    Problems problems;  // "file:line:column: what"; any means nothing may be written
    int replaced = 0;   // characters written as '?'
    int lineBreaks = 0; // line breaks inside a field written as a blank
    LookAlikesUsed lookAlikes;
    QStringList notes; // one a file read as text: the encoding it was read in
    // The first table's columns from A: each its heading when the first row is a heading row,
    // else empty. Empty for KVTML and question files.
    QStringList headings;
    int stillNear = 0; // after a shuffle: pairs within four of their meaning still
};

// A table whose rows leave open which column holds a side: the candidates are named, never
// guessed between.
class ColumnsInDoubt : public Exception
{
public:
    ColumnsInDoubt(const QString &message, bool japanese, QList<int> candidates, QStringList headings)
        : Exception(message), japanese(japanese), candidates(std::move(candidates)),
          headings(std::move(headings))
    {}
    bool japanese;         // the side in doubt
    QList<int> candidates; // from 1
    QStringList headings;  // as MadeFile::headings
};

// Raises the library's Exception for an input that cannot be read at all, ColumnsInDoubt for
// one whose columns it cannot settle.
MadeFile MakeQuestionFile(const MakeOptions &options);
