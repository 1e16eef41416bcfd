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

// In date order; lines whose date reads in no known format keep their place at the end.
QList<Result> CollectResults(const QList<RecordInput> &records);

void PrintResults(QTextStream &out, const QList<Result> &results);

// PNG or SVG by the file's suffix. Needs a QGuiApplication. Raises the library's create
// error when the file cannot be written.
void SaveChart(const QString &path, const QList<Result> &results);
bool IsChartSuffix(const QString &path);
