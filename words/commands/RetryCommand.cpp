/*
 * Makes a new question file out of the pairs missed in the given records. FindMissedPairs supplies
 * the pairs, LeastRecentlySeen tops them up from the --from file when they are too few, and the
 * result is composed in memory before it is written. The paths are checked before the records are
 * read, and the output is written only once there are enough pairs.
 */
#include "RetryCommand.h"

#include "CommandSupport.h"
#include "Translation.h"
#include "FillUp.h"
#include "FileBytes.h"

#include <QFileInfo>

void AddRetryOptions(QCommandLineParser &parser)
{
    AddOutputOptions(parser);
    parser.addOption(
        {QStringLiteral("from"),
         QCoreApplication::translate("pelmar-words", "The question file the records were played from."),
         QStringLiteral("FILE")});
    AddHeaderOptions(parser);
}

int RunRetry(const QCommandLineParser &parser, QTextStream &out, QTextStream &err)
{
    const QStringList records = parser.positionalArguments();
    if (records.isEmpty())
        throw Refusal{QCoreApplication::translate("pelmar-words", "name at least one record file")};
    const QString output = parser.value(QStringLiteral("output"));
    // The --from file joins the records in this list, so that CheckOutput refuses to write over it
    // as well.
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
            throw Refusal{QCoreApplication::translate(
                              "pelmar-words", "%1: not a question file (fewer than the four header lines)")
                              .arg(path)};
    }
    CheckOutput(output, inputs, parser.isSet(QStringLiteral("force")));

    // With --from the new file keeps that file's whole header, its note included. Without it the
    // header is built here, and the note names the first record even when several were given.
    QuestionHeader header = from ? from->header() : QuestionHeader{"復習"_sjis, 14, {}, 10};
    if (!from)
        header.note = UnicodeToSjis(QCoreApplication::translate("pelmar-words", "pairs missed in %1")
                                        .arg(QFileInfo(records.first()).fileName()));
    // Applied last, so that the options act on the header whichever way it was made.
    ApplyHeaderOptions(parser, header);

    const QList<RecordInput> read = ReadRecords(records, err);
    const MissedPairs missed = FindMissedPairs(read, from ? &*from : nullptr);
    for (const QString &note : missed.notes)
        err << note << '\n';
    QList<Pair> pairs = missed.pairs;
    // The number to add is worked out before the list grows: with a minimum of four and one missed
    // pair, three are asked for.
    if (pairs.size() < MinimumPairs && from)
        pairs += LeastRecentlySeen(read, *from, pairs, MinimumPairs - pairs.size());
    // Tested a second time, since there may be no --from file or it may hold too few other pairs.
    // The message counts the missed pairs alone, without those added.
    if (pairs.size() < MinimumPairs) {
        err << Counted(
            missed.pairs.size(),
            QT_TRANSLATE_NOOP("pelmar-words", "nothing written: %1 missed pair, and the quiz needs at "
                                              "least four to ask a question"),
            QT_TRANSLATE_NOOP("pelmar-words", "nothing written: %1 missed pairs, and the quiz needs at "
                                              "least four to ask a question"));
        if (!from)
            err << QCoreApplication::translate(
                "pelmar-words", "; add --from with the question file played to fill up with its other pairs");
        err << '\n';
        return Failed;
    }
    const AnsiString bytes = ComposeQuestionFile(header, pairs);
    WriteFileBytes(output, bytes);
    Describe(out, output, header, pairs.size());
    // The list is longer than the missed pairs only after a fill. One missed pair and four in all
    // give "1 missed pair, filled up to four with 3 other pairs of" and the --from path: Counted
    // replaces %1, which leaves %2 for the arg that follows.
    if (pairs.size() > missed.pairs.size())
        out << Counted(missed.pairs.size(), QT_TRANSLATE_NOOP("pelmar-words", "%1 missed pair"),
                       QT_TRANSLATE_NOOP("pelmar-words", "%1 missed pairs"))
            << Counted(pairs.size() - missed.pairs.size(),
                       QT_TRANSLATE_NOOP("pelmar-words",
                                         ", filled up to four with %1 other pair of %2, the least "
                                         "recently asked first"),
                       QT_TRANSLATE_NOOP("pelmar-words",
                                         ", filled up to four with %1 other pairs of %2, the least "
                                         "recently asked first"))
                   .arg(parser.value(QStringLiteral("from")))
            << '\n';
    ShowWarnings(out, output, bytes);
    return 0;
}
