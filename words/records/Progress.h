#pragma once
// `progress`: the summary lines a learner stamped into record files, as a table and as a
// chart of the percentage over the dates, one line per test title.

#include "RecordFile.h"
#include "Retry.h"

#include <QTextStream>

struct Result
{
    QString path;
    int line; // from 1
    SummaryLine summary;
};

// A record's line n (from 0) as a summary line, when it is one and can be true: a percent over
// 100 is no result, and is named in notes with its line rather than counted.
std::optional<SummaryLine> TrueSummaryLine(const RecordInput &record, qsizetype n, QStringList &notes);

// In date order; lines whose date reads in no known format keep their place at the end.
QList<Result> CollectResults(const QList<RecordInput> &records, QStringList &notes);

void PrintResults(QTextStream &out, const QList<Result> &results);

// PNG or SVG by the file's suffix. Needs a QGuiApplication. Raises the library's create
// error when the file cannot be written.
void SaveChart(const QString &path, const QList<Result> &results);
bool IsChartSuffix(const QString &path);
