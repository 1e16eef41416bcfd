#pragma once
// The `class` command's options and its run, for the table of commands.

#include "Retry.h"

#include <QCommandLineParser>
#include <QTextStream>

void AddClassOptions(QCommandLineParser &parser);
int RunClass(const QCommandLineParser &parser, QTextStream &out, QTextStream &err);

// The class retry file: the pairs the class missed, most often missed first, under the header
// of the question file played (when given) or the class's own.
struct ClassRetry
{
    QuestionHeader header;
    MissedPairs missed;
    AnsiString bytes; // the question file; empty when too few pairs were missed to ask one
};
ClassRetry MakeClassRetry(const QList<RecordInput> &records, const QuestionFile *from);
