/*
 * Runs the review command from its arguments to a finished question file. RunReview checks the
 * paths, reads the question files and the records, settles the learner, has ScheduleReview build
 * the schedule and writes the pairs PairsToWrite picks. The order matters: the learner can be
 * settled only once the records are read, and must be known before scheduling. Bad arguments are
 * thrown as Refusal, while too few pairs end in the Failed status with no file written.
 */
#include "ReviewCommand.h"

#include "CommandSupport.h"
#include "FileBytes.h"
#include "Review.h"

#include <QFileInfo>

// RunReview and its helpers look these options up by the same strings, so a name must be changed
// in both places.
void AddReviewOptions(QCommandLineParser &parser)
{
    AddOutputOptions(parser);
    parser.addOption({QStringLiteral("from"),
                      QStringLiteral("A question file the records were played from (may be repeated)."),
                      QStringLiteral("FILE")});
    parser.addOption({QStringLiteral("today"), QStringLiteral("The day to review for (default: today)."),
                      QStringLiteral("YYYY-MM-DD")});
    parser.addOption({QStringLiteral("explain"),
                      QStringLiteral("Print each pair's box, last answer and its date, and due date.")});
    parser.addOption({QStringLiteral("name"),
                      QStringLiteral("The learner, as typed before 書込み, when the records name several."),
                      QStringLiteral("NAME")});
    AddHeaderOptions(parser);
}

namespace {
// The pairs and the header of every --from file, as one question file.
std::optional<QuestionFile> ReadFromFiles(const QStringList &paths)
{
    // The first file gives the header and later ones add just their pairs. Stays empty without any
    // path, which RunReview passes on as a null options.from.
    std::optional<QuestionFile> from;
    for (const QString &path : paths) {
        const QuestionFile file = ReadQuestionFile(path);
        if (file.lines.size() < HeaderLines)
            throw Refusal{
                QStringLiteral("%1: not a question file (fewer than the four header lines)").arg(path)};
        if (from)
            from->pairs += file.pairs;
        else
            from = file;
    }
    return from;
}

QDate Today(const QCommandLineParser &parser)
{
    if (!parser.isSet(QStringLiteral("today")))
        return QDate::currentDate();
    // Text that is no real date, such as 2024-02-30, gives an invalid QDate, which is refused here
    // because the schedule compares dates against it.
    const QDate today = QDate::fromString(parser.value(QStringLiteral("today")), Qt::ISODate);
    if (!today.isValid())
        throw Refusal{QStringLiteral("--today %1: give the date as YYYY-MM-DD")
                          .arg(parser.value(QStringLiteral("today")))};
    return today;
}

// The learner whose answers count: the one --name gives, or the only one the records name.
AnsiString Learner(const QCommandLineParser &parser, const QList<ReviewRecord> &inputs)
{
    const QStringList learners = LearnersIn(inputs);
    if (parser.isSet(QStringLiteral("name"))) {
        const QString name = parser.value(QStringLiteral("name")).trimmed();
        // Checked only if the records name somebody; when their stamps are all nameless, any name
        // is accepted.
        if (!learners.isEmpty() && !learners.contains(name))
            throw Refusal{QStringLiteral("--name %1: the records name %2")
                              .arg(name, learners.join(QStringLiteral(", ")))};
        return UnicodeToSjis(name);
    }
    if (learners.size() > 1)
        throw Refusal{QStringLiteral("the records name several learners (%1); pick one with --name")
                          .arg(learners.join(QStringLiteral(", ")))};
    // Reached with one name or none. An empty name makes ReadRecord accept whatever name it meets,
    // so there is nothing to choose between.
    return {};
}
} // namespace

int RunReview(const QCommandLineParser &parser, QTextStream &out, QTextStream &err)
{
    if (parser.positionalArguments().isEmpty())
        throw Refusal{QStringLiteral("name the learner's record files or their folder")};
    const QStringList records = RecordPaths(parser.positionalArguments());
    const QStringList fromPaths = parser.values(QStringLiteral("from"));
    const QString output = parser.value(QStringLiteral("output"));
    // The inputs and the output path are checked before any record is read for its lines, so a
    // refusal comes before the work. CheckOutput is given the inputs as well.
    CheckReadable(records + fromPaths);
    CheckInputSize(records + fromPaths);
    CheckOutput(output, records + fromPaths, parser.isSet(QStringLiteral("force")));

    ReviewOptions options;
    options.today = Today(parser);
    const std::optional<QuestionFile> from = ReadFromFiles(fromPaths);
    // Points into the local from, which must stay alive and unchanged until PairsToWrite has run.
    options.from = from ? &*from : nullptr;

    QList<ReviewRecord> inputs;
    for (const QString &path : records) {
        QString note;
        // The file's modification date, in local time, dates the answers after the last summary,
        // so saving a record again can shift those answers to another day.
        inputs.append(
            ReviewRecord{path, ReadRecordLines(path, &note), QFileInfo(path).lastModified().date()});
        if (!note.isEmpty())
            err << note << '\n';
    }
    options.name = Learner(parser, inputs);

    QuestionHeader header = from ? from->header() : QuestionHeader{{}, 14, {}, 10};
    if (!from)
        header.note =
            UnicodeToSjis(QStringLiteral("pairs due by %1").arg(QFileInfo(records.first()).fileName()));
    // Replaces the title taken from a question file too. ApplyHeaderOptions runs afterwards and so
    // has the last word on the header.
    header.title = "復習 "_sjis + UnicodeToSjis(options.today.toString(Qt::ISODate));
    ApplyHeaderOptions(parser, header);

    const Review review = ScheduleReview(inputs, options);
    for (const QString &note : review.notes)
        err << note << '\n';
    if (review.notMissedTaken)
        out << "some records hold only misses (saved without 全問記録): a pair due and not missed at a "
               "later sitting is taken as answered right there\n";
    // Printed before the count is checked, so the explanation appears even when nothing gets
    // written.
    if (parser.isSet(QStringLiteral("explain")))
        for (const ScheduledPair &pair : review.pairs)
            out << ExplainPair(pair, options.today) << '\n';

    const QString day = options.today.toString(Qt::ISODate);
    const QList<Pair> pairs = PairsToWrite(review, options.from);
    // Can happen with --from as well, when the pairs seen and the file's pairs together are too
    // few.
    if (pairs.size() < MinimumPairs) {
        err << "nothing written: " << review.due << " pair" << (review.due == 1 ? "" : "s") << " due on "
            << day << ", and the quiz needs at least four to ask a question"
            << (from ? "" : "; --from LESSON.dat fills up with the pairs next due") << '\n';
        return Failed;
    }
    const AnsiString bytes = ComposeQuestionFile(header, pairs);
    WriteFileBytes(output, bytes);
    Describe(out, output, header, pairs.size());
    out << review.due << " pair" << (review.due == 1 ? "" : "s") << " due on " << day;
    // The due pairs are all in the list, so whatever exceeds their count was filled up: four
    // written with two due gives "filled up with 2 not yet due".
    if (pairs.size() > review.due)
        out << ", filled up with " << pairs.size() - review.due << " not yet due";
    out << '\n';
    ShowWarnings(out, output, bytes);
    return 0;
}
