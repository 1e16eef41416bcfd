/*
 * Gathers the summary lines of the record files named on the command line, prints them as a list
 * of results and, when -o is given, also draws them as a chart. The record and output paths are
 * checked before the records are read, so those refusals come before any result is printed.
 */
#include "ProgressCommand.h"

#include <QCoreApplication>

#include "CommandSupport.h"
#include "Progress.h"

void AddProgressOptions(QCommandLineParser &parser)
{
    AddOutputOptions(parser);
}

int RunProgress(const QCommandLineParser &parser, QTextStream &out, QTextStream &err)
{
    if (parser.positionalArguments().isEmpty())
        throw Refusal{QCoreApplication::translate("pelmar-words", "name at least one record file")};
    const QList<RecordPath> found = FindRecords(parser.positionalArguments(), err);
    const QStringList records = PathsOf(found);
    const QString output = parser.value(QStringLiteral("output"));
    CheckReadable(records);
    CheckInputSize(records);
    // The chart is optional here, and CheckOutput refuses an empty path, so it is asked only when
    // -o names a file.
    if (!output.isEmpty()) {
        CheckOutput(output, records, parser.isSet(QStringLiteral("force")));
        if (!IsChartSuffix(output))
            throw Refusal{
                QCoreApplication::translate("pelmar-words", "-o %1: the chart is written as .png or .svg")
                    .arg(output)};
    }
    QStringList notes;
    const QList<Result> results = CollectResults(ReadRecords(found, err), notes);
    for (const QString &note : std::as_const(notes))
        err << note << '\n';
    if (results.isEmpty()) {
        err << QCoreApplication::translate("pelmar-words", "no summary lines (written with 書込み) in ")
            << records.join(QStringLiteral(", ")) << '\n';
        return Failed;
    }
    PrintResults(out, results);
    // A result with an unreadable date has already been printed above; this only tells the user
    // why the chart lacks it, and the run still ends with 0.
    for (const Result &result : results)
        if (!result.summary.date.isValid())
            err << result.path << ':' << result.line
                << QCoreApplication::translate(
                       "pelmar-words", ": the date \"%1\" reads in no known format; left out of the chart")
                       .arg(SjisToUnicode(result.summary.dateText))
                << '\n';
    if (!output.isEmpty()) {
        SaveChart(output, results);
        out << QCoreApplication::translate("pelmar-words", "wrote %1").arg(output) << '\n';
    }
    return 0;
}
