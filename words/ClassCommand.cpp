/*
 * Gathers a class's record files and, by the suffix of the -o name, writes either an HTML report,
 * with a CSV table if asked for, or a new question file of the pairs the class missed. The
 * refusals thrown here come before anything is written, while a run that finds too little to write
 * returns Failed. MakeClassRetry composes the question file in memory and leaves the writing to
 * WriteRetry.
 */
#include "ClassCommand.h"

#include "Class.h"
#include "CommandSupport.h"
#include "FileBytes.h"

#include <QFileInfo>

namespace {
bool HasSuffix(const QString &path, const char *suffix)
{
    return QFileInfo(path).suffix().compare(QLatin1String(suffix), Qt::CaseInsensitive) == 0;
}

int WriteRetry(const QCommandLineParser &parser, const QList<RecordInput> &records, const QStringList &inputs,
               QTextStream &out, QTextStream &err)
{
    const QString output = parser.value(QStringLiteral("output"));
    std::optional<QuestionFile> from;
    QStringList read = inputs;
    if (parser.isSet(QStringLiteral("from"))) {
        const QString path = parser.value(QStringLiteral("from"));
        // The question file is an input too, so CheckOutput is given it along with the record
        // files.
        read.append(path);
        CheckReadable({path});
        from = ReadQuestionFile(path);
        if (from->lines.size() < HeaderLines)
            throw Refusal{
                QStringLiteral("%1: not a question file (fewer than the four header lines)").arg(path)};
    }
    CheckOutput(output, read, parser.isSet(QStringLiteral("force")));
    const ClassRetry retry = MakeClassRetry(records, from ? &*from : nullptr);
    for (const QString &note : retry.missed.notes)
        err << note << '\n';
    // Empty bytes are how MakeClassRetry says that there were too few pairs; the notes and the
    // pairs found are still filled in for the messages.
    if (retry.bytes.isEmpty()) {
        err << "nothing written: the class missed " << retry.missed.pairs.size()
            << " pairs, and the quiz needs at least four to ask a question\n";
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
    // The note is replaced whichever header was chosen, so a header taken from a question file
    // keeps its other fields but not its note.
    retry.header.note =
        UnicodeToSjis(QStringLiteral("pairs the class missed in %1 record files").arg(records.size()));
    retry.missed = FindMissedPairs(records, from);
    if (retry.missed.pairs.size() >= MinimumPairs)
        retry.bytes = ComposeQuestionFile(retry.header, retry.missed.pairs);
    return retry;
}

void AddClassOptions(QCommandLineParser &parser)
{
    AddOutputOptions(parser);
    parser.addOption({QStringLiteral("csv"),
                      QStringLiteral("Also write the learner by test table as CSV (UTF-8)."),
                      QStringLiteral("TABLE.csv")});
    parser.addOption({QStringLiteral("from"),
                      QStringLiteral("With -o CLASS.dat: the question file the records were played from."),
                      QStringLiteral("FILE")});
}

int RunClass(const QCommandLineParser &parser, QTextStream &out, QTextStream &err)
{
    if (parser.positionalArguments().isEmpty())
        throw Refusal{QStringLiteral("name the record files, or the folder that holds them")};
    const QStringList inputs = RecordPaths(parser.positionalArguments());
    CheckReadable(inputs);
    // values gives an empty list when --from is absent, so nothing is added then; value would add
    // an empty path.
    CheckInputSize(inputs + parser.values(QStringLiteral("from")));
    const QString output = parser.value(QStringLiteral("output"));
    if (output.isEmpty())
        throw Refusal{
            QStringLiteral("name the file to write with -o: REPORT.html, or CLASS.dat for a retry file")};
    const QList<RecordInput> records = ReadRecords(inputs);
    // The suffix alone picks the kind of output, without regard to case: CLASS.DAT is a retry
    // file. Options that belong to the other kind are refused rather than ignored.
    if (HasSuffix(output, "dat")) {
        if (parser.isSet(QStringLiteral("csv")))
            throw Refusal{QStringLiteral("--csv goes with -o REPORT.html, not with a retry file")};
        return WriteRetry(parser, records, inputs, out, err);
    }
    if (!HasSuffix(output, "html") && !HasSuffix(output, "htm"))
        throw Refusal{
            QStringLiteral("-o %1: write the report as .html, or a class retry file as .dat").arg(output)};
    if (parser.isSet(QStringLiteral("from")))
        throw Refusal{QStringLiteral("--from goes with -o CLASS.dat")};
    const QString csv = parser.value(QStringLiteral("csv"));
    CheckOutput(output, inputs, parser.isSet(QStringLiteral("force")));
    if (!csv.isEmpty()) {
        // Absolute paths are compared so that r.html and its full path count as one file;
        // otherwise the CSV would overwrite the report just written.
        if (QFileInfo(csv).absoluteFilePath() == QFileInfo(output).absoluteFilePath())
            throw Refusal{
                QStringLiteral("--csv %1: the report is written there; choose another file").arg(csv)};
        CheckOutput(csv, inputs, parser.isSet(QStringLiteral("force")));
    }

    const ClassData data = CollectClass(records);
    // CollectClass lists a learner for each summary and each miss, so an empty list means that the
    // records held neither.
    if (data.learners.isEmpty()) {
        err << "no summary lines (written with 書込み) and no missed questions in "
            << inputs.join(QStringLiteral(", ")) << '\n';
        return Failed;
    }
    WriteFileBytes(output, ClassReportHtml(data).toUtf8());
    out << "wrote " << output << ": " << data.learners.size() << " learners, " << data.tests.size()
        << " tests";
    if (data.first.isValid())
        out << ", " << data.first.toString(Qt::ISODate) << " to " << data.last.toString(Qt::ISODate);
    out << '\n';
    if (!csv.isEmpty()) {
        WriteFileBytes(csv, ClassTableCsv(data));
        out << "wrote " << csv << '\n';
    }
    return 0;
}
