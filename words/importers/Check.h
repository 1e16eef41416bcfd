#pragma once
// `check`: what the program will make of a question file, and what may go wrong in play.

#include "QuestionFile.h"

#include <QJsonObject>
#include <QList>
#include <QString>
#include <QTextStream>

#include <array>

struct Finding
{
    enum Severity { Warning, Error };
    // What went wrong, for counting: the summary gives one line to each kind.
    enum Kind {
        NotAQuestionFile,
        WordList,
        NotShiftJisFile,
        TooFewPairs,
        FontSize,
        Seconds,
        NotShiftJisByte,
        EmptyEnglish,
        EmptyJapanese,
        Unpaired,
        RepeatedMeaning,
        RepeatedEnglish,
        EnglishSide,
        Unreadable,
        KindCount
    };
    Kind kind;
    Severity severity;
    int line;   // from 1; 0 when the finding is about the whole file
    int column; // from 1, in bytes; 0 when not about one place
    QString message;
};

struct CheckReport
{
    QString path;
    bool loaded = false; // false: not a question file at all, see the findings
    QString title;
    int fontSize = 0;
    bool fontApplied = false;
    int secondsRead = 0;
    int seconds = 0;
    int pairs = 0;
    // The first keptPerKind findings of each kind (every one when negative), in the order
    // found; the rest only counted, so that a file with millions of them is checked in the
    // memory of a few.
    QList<Finding> findings;
    std::array<qint64, Finding::KindCount> counts{}; // of each kind, kept or not
    qsizetype keptPerKind = -1;

    void add(Finding finding);
    int exitStatus() const; // 0 clean, 1 warnings, 2 errors
};

CheckReport CheckQuestionFile(const QString &path, qsizetype keptPerKind = -1);
CheckReport CheckQuestionBytes(const QString &path, const AnsiString &bytes, qsizetype keptPerKind = -1);

// A summary first (pairs, each kind of finding with its count), then the findings: the first
// examplesPerKind of each kind, or every one when examplesPerKind is negative.
void PrintCheckReport(QTextStream &out, const CheckReport &report, int examplesPerKind);
QJsonObject CheckReportJson(const CheckReport &report);
