/*
 * Turns record files into a table of results on the output stream and, when -o is given, a chart
 * file. Arguments and the output path are checked before any record is parsed, so a refusal comes
 * before the table is printed. Notes and warnings go to the error stream, apart from the table.
 */
#include "ProgressCommand.h"

#include "CommandSupport.h"
#include "Progress.h"

void AddProgressOptions(QCommandLineParser &parser)
{
    AddOutputOptions(parser);
}

int RunProgress(const QCommandLineParser &parser, QTextStream &out, QTextStream &err)
{
    if (parser.positionalArguments().isEmpty())
        throw Refusal{QStringLiteral("name at least one record file")};
    const QList<RecordPath> found = FindRecords(parser.positionalArguments(), err);
    const QStringList records = PathsOf(found);
    const QString output = parser.value(QStringLiteral("output"));
    CheckReadable(records);
    CheckInputSize(records);
    if (!output.isEmpty()) {
        CheckOutput(output, records, parser.isSet(QStringLiteral("force")));
        if (!IsChartSuffix(output))
            throw Refusal{QStringLiteral("-o %1: the chart is written as .png or .svg").arg(output)};
    }
    QStringList notes;
    const QList<Result> results = CollectResults(ReadRecords(found, err), notes);
    for (const QString &note : std::as_const(notes))
        err << note << '\n';
    // Without a single result the command fails here, before any chart is written.
    if (results.isEmpty()) {
        err << "no summary lines (written with 書込み) in " << records.join(QStringLiteral(", ")) << '\n';
        return Failed;
    }
    PrintResults(out, results);
    // Such a result still has its row in the table just printed; only the chart needs a date to
    // place it.
    for (const Result &result : results)
        if (!result.summary.date.isValid())
            err << result.path << ':' << result.line << ": the date \""
                << SjisToUnicode(result.summary.dateText)
                << "\" reads in no known format; left out of the chart\n";
    if (!output.isEmpty()) {
        SaveChart(output, results);
        out << "wrote " << output << '\n';
    }
    return 0;
}
