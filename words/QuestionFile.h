#pragma once
// A question file as the program sees it: four header lines, then English and Japanese lines
// in pairs. Read through the program's own string list and number reading; written as
// Shift-JIS with CR LF, the form the program reads.

#include "AnsiString.h"
#include "QuestionHeader.h"
#include "WordPair.h"

#include <QList>
#include <QString>

struct QuestionHeader
{
    AnsiString title;
    int fontSize = 14;
    AnsiString note; // the line the program does not read
    int seconds = 10;
};

struct QuestionFile
{
    QList<AnsiString> lines; // every line as loaded
    QList<Pair> pairs;
    bool unpairedLast = false;

    AnsiString title() const { return lines.value(0); }
    int fontSize() const;    // line 1 as the program reads it
    int secondsRead() const; // line 3 as the program reads it
    int seconds() const;     // what the program plays with
    QuestionHeader header() const;
};

// The lines pair k stands on, counted from 1 as an editor shows them.
inline int EnglishLineOf(int pair)
{
    return 5 + 2 * pair;
}

// Raises the library's open error when the file cannot be read.
QuestionFile ReadQuestionFile(const QString &path);
QuestionFile QuestionFileFromBytes(const AnsiString &bytes);
class TStringList;
// The header lines alone of a file's lines (no pairs): what is read of them without copying
// every line of a large file.
QuestionFile HeadOf(const TStringList &lines);

AnsiString ComposeQuestionFile(const QuestionHeader &header, const QList<Pair> &pairs);
