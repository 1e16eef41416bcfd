#pragma once
// `check`: what the program will make of a question file, and what may go wrong in play.

#include "QuestionFile.h"

#include <QJsonObject>
#include <QList>
#include <QString>
#include <QTextStream>

struct Finding
{
    enum Severity { Warning, Error };
    // What went wrong, for counting: the summary gives one line to each kind.
    enum Kind {
        NotAQuestionFile,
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
        Unreadable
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
    QList<Finding> findings;

    int exitStatus() const; // 0 clean, 1 warnings, 2 errors
};

CheckReport CheckQuestionFile(const QString &path);
CheckReport CheckQuestionBytes(const QString &path, const AnsiString &bytes);

// A summary first (pairs, each kind of finding with its count), then the findings: the first
// examplesPerKind of each kind, or every one when examplesPerKind is negative.
void PrintCheckReport(QTextStream &out, const CheckReport &report, int examplesPerKind);
QJsonObject CheckReportJson(const CheckReport &report);
