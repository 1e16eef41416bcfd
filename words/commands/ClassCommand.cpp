/*
 * Turns the record files of a class into either one question file of the missed pairs or an HTML
 * report with an optional CSV table. The suffix of the -o name picks the way: .dat leads to the
 * retry file, .html or .htm to the report. Both ways share the start, which finds and checks the
 * records, and both check the output path before writing to it. A command line that cannot be
 * followed ends in a thrown Refusal, while records that yield too little give a message on err and
 * the status Failed, with nothing written.
 */
#include "ClassCommand.h"

#include "Class.h"
#include "CommandSupport.h"
#include "FileBytes.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace {
// The suffix is what follows the last dot, in either case: CLASS.DAT and week.1.dat both match
// "dat".
bool HasSuffix(const QString &path, const char *suffix)
{
    return QFileInfo(path).suffix().compare(QLatin1String(suffix), Qt::CaseInsensitive) == 0;
}

int WriteRetry(const QCommandLineParser &parser, const QList<RecordInput> &records, const QStringList &inputs,
               QTextStream &out, QTextStream &err)
{
    const QString output = parser.value(QStringLiteral("output"));
    std::optional<QuestionFile> from;
    // The --from file joins the records here, so that CheckOutput is told of it too as a file this
    // run reads.
    QStringList read = inputs;
    if (parser.isSet(QStringLiteral("from"))) {
        const QString path = parser.value(QStringLiteral("from"));
        read.append(path);
        CheckReadable({path});
        from = ReadQuestionFile(path);
        // MakeClassRetry calls header() on this file, so one with too few lines for a header has
        // to be turned away first.
        if (from->lines.size() < HeaderLines)
            throw Refusal{QCoreApplication::translate(
                              "pelmar-words", "%1: not a question file (fewer than the four header lines)")
                              .arg(path)};
    }
    CheckOutput(output, read, parser.isSet(QStringLiteral("force")));
    const ClassRetry retry = MakeClassRetry(records, from ? &*from : nullptr);
    for (const QString &note : retry.missed.notes)
        err << note << '\n';
    // Empty bytes are MakeClassRetry's sign for too few pairs. Returning here leaves a file
    // already at the output path as it was, even with --force.
    if (retry.bytes.isEmpty()) {
        err << QCoreApplication::translate("pelmar-words", "nothing written: the class missed ")
            << retry.missed.pairs.size()
            << QCoreApplication::translate("pelmar-words",
                                           " pairs, and the quiz needs at least four to ask a question\n");
        return Failed;
    }
    WriteFileBytes(output, retry.bytes);
    Describe(out, output, retry.header, retry.missed.pairs.size());
    return 0;
}
} // namespace

ClassRetry MakeClassRetry(const QList<RecordInput> &records, const QuestionFile *from)
{
    ClassRetry retry;
    retry.header = from ? from->header() : QuestionHeader{"クラスの復習"_sjis, 14, {}, 10};
    // The note is replaced in both cases, so one from the --from file does not carry over: three
    // records give "pairs the class missed in 3 record files".
    retry.header.note =
        UnicodeToSjis(QCoreApplication::translate("pelmar-words", "pairs the class missed in %1 record files")
                          .arg(records.size()));
    retry.missed = FindMissedPairs(records, from);
    // Below the minimum the bytes stay empty, yet the missed pairs are still returned, so the
    // caller can say how many there were.
    if (retry.missed.pairs.size() >= MinimumPairs)
        retry.bytes = ComposeQuestionFile(retry.header, retry.missed.pairs);
    return retry;
}

void AddClassOptions(QCommandLineParser &parser)
{
    // --csv and --from are both offered here although each goes with one kind of output; RunClass
    // refuses the wrong pairing once it knows the suffix.
    AddOutputOptions(parser);
    parser.addOption(
        {QStringLiteral("csv"),
         QCoreApplication::translate("pelmar-words", "Also write the learner by test table as CSV (UTF-8)."),
         QStringLiteral("TABLE.csv")});
    parser.addOption(
        {QStringLiteral("from"),
         QCoreApplication::translate("pelmar-words",
                                     "With -o CLASS.dat: the question file the records were played from."),
         QStringLiteral("FILE")});
}

namespace {
void CheckOutputs(const QString &output, const QString &csv, const QStringList &inputs, bool force)
{
    CheckOutput(output, inputs, force);
    if (csv.isEmpty())
        return;
    // The two paths are compared with each other because CheckOutput is given one output at a time
    // and could not notice that both name one file.
    if (SameFile(csv, output))
        throw Refusal{QCoreApplication::translate(
                          "pelmar-words", "--csv %1: the report is written there; choose another file")
                          .arg(csv)};
    CheckOutput(csv, inputs, force);
}

void WriteReport(const QString &output, const QString &csv, const ClassData &data, QTextStream &out)
{
    // Both contents are complete in memory before the write starts, and they go out in one call,
    // so a failure while building the table cannot leave a new report without it.
    QList<std::pair<QString, QByteArray>> files{{output, ClassReportHtml(data).toUtf8()}};
    if (!csv.isEmpty())
        files.append({csv, ClassTableCsv(data)});
    WriteAllOrNone(files);
    out << QCoreApplication::translate("pelmar-words", "wrote %1: %2 learners, %3 tests")
               .arg(output)
               .arg(data.learners.size())
               .arg(data.tests.size());
    if (!data.reviewed.isEmpty())
        out << QCoreApplication::translate("pelmar-words", ", review rounds under %1 of them")
                   .arg(data.reviewed.size());
    if (data.first.isValid())
        out << QCoreApplication::translate("pelmar-words", ", %1 to %2")
                   .arg(data.first.toString(Qt::ISODate), data.last.toString(Qt::ISODate));
    out << '\n';
    if (!csv.isEmpty())
        out << QCoreApplication::translate("pelmar-words", "wrote %1").arg(csv) << '\n';
    for (const QString &check : data.nameChecks)
        out << QCoreApplication::translate("pelmar-words", "check: %1").arg(check) << '\n';
}
} // namespace

int RunClass(const QCommandLineParser &parser, QTextStream &out, QTextStream &err)
{
    if (parser.positionalArguments().isEmpty())
        throw Refusal{QCoreApplication::translate("pelmar-words",
                                                  "name the record files, or the folder that holds them")};
    const QList<RecordPath> found = FindRecords(parser.positionalArguments(), err);
    const QStringList inputs = PathsOf(found);
    CheckReadable(inputs);
    // A --from file counts towards the size as well; values() is an empty list when the option is
    // not given.
    CheckInputSize(inputs + parser.values(QStringLiteral("from")));
    const QString output = parser.value(QStringLiteral("output"));
    if (output.isEmpty())
        throw Refusal{QCoreApplication::translate(
            "pelmar-words", "name the file to write with -o: REPORT.html, or CLASS.dat for a retry file")};
    if (HasSuffix(output, "dat")) {
        if (parser.isSet(QStringLiteral("csv")))
            throw Refusal{QCoreApplication::translate(
                "pelmar-words", "--csv goes with -o REPORT.html, not with a retry file")};
        return WriteRetry(parser, ReadRecords(found, err), inputs, out, err);
    }
    if (!HasSuffix(output, "html") && !HasSuffix(output, "htm"))
        throw Refusal{QCoreApplication::translate(
                          "pelmar-words", "-o %1: write the report as .html, or a class retry file as .dat")
                          .arg(output)};
    if (parser.isSet(QStringLiteral("from")))
        throw Refusal{QCoreApplication::translate("pelmar-words", "--from goes with -o CLASS.dat")};
    const QString csv = parser.value(QStringLiteral("csv"));
    // Runs before ReadRecords, so a refused path costs no reading of the records.
    CheckOutputs(output, csv, inputs, parser.isSet(QStringLiteral("force")));

    const ClassData data = CollectClass(ReadRecords(found, err), LearnerFolders(found));
    for (const QString &note : data.notes)
        err << note << '\n';
    if (data.learners.isEmpty()) {
        err << QCoreApplication::translate(
                   "pelmar-words", "no summary lines (written with 書込み) and no missed questions in ")
            << inputs.join(QStringLiteral(", ")) << '\n';
        return Failed;
    }
    WriteReport(output, csv, data, out);
    return 0;
}
