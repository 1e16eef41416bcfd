/*
 * Builds a new question file from the pairs missed in record files. The header comes from the
 * --from file or from defaults, then from the header options; the missed pairs follow, topped up
 * from --from when they are too few. The output is written only once the minimum number of pairs
 * is reached.
 */
#include "RetryCommand.h"

#include "CommandSupport.h"
#include "FillUp.h"
#include "FileBytes.h"

#include <QFileInfo>

void AddRetryOptions(QCommandLineParser &parser)
{
    AddOutputOptions(parser);
    parser.addOption({QStringLiteral("from"),
                      QStringLiteral("The question file the records were played from."),
                      QStringLiteral("FILE")});
    AddHeaderOptions(parser);
}

int RunRetry(const QCommandLineParser &parser, QTextStream &out, QTextStream &err)
{
    const QStringList records = parser.positionalArguments();
    if (records.isEmpty())
        throw Refusal{QStringLiteral("name at least one record file")};
    const QString output = parser.value(QStringLiteral("output"));
    // The --from file joins the records here so that the readability, size and output checks below
    // cover it as well.
    QStringList inputs = records;
    if (parser.isSet(QStringLiteral("from")))
        inputs.append(parser.value(QStringLiteral("from")));
    CheckReadable(inputs);
    CheckInputSize(inputs);
    std::optional<QuestionFile> from;
    if (parser.isSet(QStringLiteral("from"))) {
        const QString path = parser.value(QStringLiteral("from"));
        from = ReadQuestionFile(path);
        if (from->lines.size() < HeaderLines)
            throw Refusal{
                QStringLiteral("%1: not a question file (fewer than the four header lines)").arg(path)};
    }
    CheckOutput(output, inputs, parser.isSet(QStringLiteral("force")));

    QuestionHeader header = from ? from->header() : QuestionHeader{"復習"_sjis, 14, {}, 10};
    if (!from)
        header.note =
            UnicodeToSjis(QStringLiteral("pairs missed in %1").arg(QFileInfo(records.first()).fileName()));
    // Applied last, so that an option given by the user wins over both the --from header and the
    // defaults.
    ApplyHeaderOptions(parser, header);

    const QList<RecordInput> read = ReadRecords(records, err);
    const MissedPairs missed = FindMissedPairs(read, from ? &*from : nullptr);
    for (const QString &note : missed.notes)
        err << note << '\n';
    QList<Pair> pairs = missed.pairs;
    // Asks for just the shortfall: with one missed pair and a minimum of four, three more. The
    // pairs already chosen are passed along with the request.
    if (pairs.size() < MinimumPairs && from)
        pairs += LeastRecentlySeen(read, *from, pairs, MinimumPairs - pairs.size());
    // Still reachable with --from, when that file has too few other pairs to fill the gap; the
    // hint below is then left out.
    if (pairs.size() < MinimumPairs) {
        err << "nothing written: " << missed.pairs.size() << " missed pair"
            << (missed.pairs.size() == 1 ? "" : "s")
            << ", and the quiz needs at least four to ask a question";
        if (!from)
            err << "; add --from with the question file played to fill up with its other pairs";
        err << '\n';
        return Failed;
    }
    const AnsiString bytes = ComposeQuestionFile(header, pairs);
    WriteFileBytes(output, bytes);
    Describe(out, output, header, pairs.size());
    // missed.pairs was copied, not changed, so the difference in size is the number of pairs
    // filled in.
    if (pairs.size() > missed.pairs.size())
        out << missed.pairs.size() << " missed pair" << (missed.pairs.size() == 1 ? "" : "s")
            << ", filled up to four with " << pairs.size() - missed.pairs.size() << " other pair"
            << (pairs.size() - missed.pairs.size() == 1 ? "" : "s") << " of "
            << parser.value(QStringLiteral("from")) << ", the least recently asked first\n";
    ShowWarnings(out, output, bytes);
    return 0;
}
