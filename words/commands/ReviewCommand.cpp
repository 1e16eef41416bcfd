/*
 * Works out which pairs a learner has due on a given day, from the answers in the record files,
 * and writes them as a question file. ReadInputs turns files and folders into records,
 * ReadFromFiles merges the --from files, and Today and Learner settle whose answers count and for
 * which day; ScheduleReview and PairsToWrite then choose the pairs. The records are read before
 * the output is checked, because only then are the files inside a named folder known as inputs
 * that must not be overwritten.
 */
#include "ReviewCommand.h"

#include "CommandSupport.h"
#include "FileBytes.h"
#include "LearnerName.h"
#include "Review.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSet>

namespace {
// The line of a review file that the quiz does not read says who wrote it, so that the next
// morning's review may replace it without --force.
const char ReviewFileNote[] = "pelmar-words review";
} // namespace

void AddReviewOptions(QCommandLineParser &parser)
{
    AddOutputOptions(parser);
    // RunReview fetches this option with values(), since value() would give only the last of
    // several.
    parser.addOption({QStringLiteral("from"),
                      QCoreApplication::translate(
                          "pelmar-words", "A question file the records were played from (may be repeated)."),
                      QStringLiteral("FILE")});
    parser.addOption({QStringLiteral("today"),
                      QCoreApplication::translate("pelmar-words", "The day to review for (default: today)."),
                      QStringLiteral("YYYY-MM-DD")});
    parser.addOption(
        {QStringLiteral("explain"),
         QCoreApplication::translate("pelmar-words", "Print for each pair its box and due date, and each "
                                                     "answer that counted: its day, what it was, where.")});
    parser.addOption(
        {QStringLiteral("name"),
         QCoreApplication::translate("pelmar-words",
                                     "The learner, as typed before 書込み, when the records name several."),
         QStringLiteral("NAME")});
    AddHeaderOptions(parser);
}

namespace {
// Without --from both members stay empty, and RunReview takes the missing file as the sign to
// build a header of its own.
struct Lesson
{
    std::optional<QuestionFile> file; // the pairs and header of every --from file, as one
    QList<ReviewTest> tests;          // each --from file on its own
};

Lesson ReadFromFiles(const QStringList &paths)
{
    Lesson lesson;
    for (const QString &path : paths) {
        const QuestionFile file = ReadQuestionFile(path);
        if (file.lines.size() < HeaderLines)
            throw Refusal{QCoreApplication::translate(
                              "pelmar-words", "%1: not a question file (fewer than the four header lines)")
                              .arg(path)};
        lesson.tests.append(ReviewTest{file.title(), file.pairs});
        // The first file gives the header for all; later ones add only their pairs, in the order
        // named, and a pair found in two files is kept twice here. The tests list still holds each
        // file's title with its own pairs.
        if (lesson.file)
            lesson.file->pairs += file.pairs;
        else
            lesson.file = file;
    }
    return lesson;
}

QDate Today(const QCommandLineParser &parser)
{
    if (!parser.isSet(QStringLiteral("today")))
        return QDate::currentDate();
    // A day that the calendar lacks, such as 30 February, gives an invalid date and is refused,
    // not moved to the next real day.
    const QDate today = QDate::fromString(parser.value(QStringLiteral("today")), Qt::ISODate);
    if (!today.isValid())
        throw Refusal{QCoreApplication::translate("pelmar-words", "--today %1: give the date as YYYY-MM-DD")
                          .arg(parser.value(QStringLiteral("today")))};
    return today;
}

// The learner whose answers count: the one --name gives, or the only one the records name.
QString Learner(const QCommandLineParser &parser, const QList<ReviewRecord> &inputs)
{
    // The result is a key made by LearnerKey, or empty when --name is absent and the records name
    // one learner or none.
    const QStringList learners = LearnersIn(inputs);
    if (parser.isSet(QStringLiteral("name"))) {
        const QString name = parser.value(QStringLiteral("name")).trimmed();
        const QString key = LearnerKey(name);
        // Names are compared by key and not as typed. When the records name nobody there is
        // nothing to compare with, so the name given is accepted.
        if (!learners.isEmpty() &&
            std::none_of(learners.cbegin(), learners.cend(),
                         [&](const QString &learner) { return LearnerKey(learner) == key; }))
            throw Refusal{QCoreApplication::translate("pelmar-words", "--name %1: the records name %2")
                              .arg(name, learners.join(QStringLiteral(", ")))};
        return key;
    }
    if (learners.size() > 1)
        throw Refusal{QCoreApplication::translate(
                          "pelmar-words", "the records name several learners (%1); pick one with --name")
                          .arg(learners.join(QStringLiteral(", ")))};
    return {};
}

// One line that parses as a judged answer or as a summary is enough, and the search stops there.
bool IsRecord(const QList<AnsiString> &lines)
{
    return std::any_of(lines.cbegin(), lines.cend(),
                       [](const AnsiString &line) { return ParseLogLine(line) || ParseSummaryLine(line); });
}

// The records named, and every file of each folder named that holds a judged or summary line,
// whatever its name; each file once, however often it is named.
QList<ReviewRecord> ReadInputs(const QStringList &arguments, QTextStream &err)
{
    QList<ReviewRecord> records;
    // Holds canonical paths, so a file reached by a relative path, through a link or through its
    // folder counts as the same file.
    QSet<QString> seen;
    // True when the file is a record, read now or before.
    const auto add = [&](const QString &path, bool ifRecord) {
        const QString canonical = QFileInfo(path).canonicalFilePath();
        // Answers true although nothing is added, so that a folder whose records were all named
        // before is not refused as having none.
        if (seen.contains(canonical))
            return true;
        QString note;
        QList<AnsiString> lines = ReadRecordLines(path, &note);
        // A folder's file that is no record is dropped before its note is shown and before it
        // enters the seen set, so it can still be read if a later argument names it directly.
        if (ifRecord && !IsRecord(lines))
            return false;
        if (!note.isEmpty())
            err << note << '\n';
        seen.insert(canonical);
        records.append(ReviewRecord{path, std::move(lines), QFileInfo(path).lastModified().date()});
        return true;
    };
    for (const QString &argument : arguments) {
        // A file named directly is taken whatever it holds, while a folder's files must first
        // prove to be records. A path that does not exist is no folder either, so it comes here
        // and CheckReadable refuses it.
        if (!QFileInfo(argument).isDir()) {
            CheckReadable({argument});
            CheckInputSize({argument});
            add(argument, false);
            continue;
        }
        QStringList files;
        // Takes the readable files directly in the folder, in order of name; subfolders are not
        // entered and hidden files are left out.
        for (const QFileInfo &file : QDir(argument).entryInfoList(QDir::Files | QDir::Readable, QDir::Name))
            files.append(file.filePath());
        // Adds up all the files listed, including those that turn out not to be records, since
        // they have to be read to find that out.
        CheckInputSize(files);
        bool any = false;
        // The call to add stands left of the ||, so it runs for each file; the other way round,
        // reading would stop after the first record.
        for (const QString &file : files)
            any = add(file, true) || any;
        if (!any)
            throw Refusal{QCoreApplication::translate("pelmar-words", "%1: no record files in this folder")
                              .arg(argument)};
    }
    return records;
}

// A file this command wrote on an earlier day, whatever --title named it: its unread line says so.
bool WrittenByReview(const QString &path)
{
    // A new name or a folder gives false without being read; what may stand there is for
    // CheckOutput to judge.
    if (!QFileInfo(path).isFile())
        return false;
    const QuestionFile file = ReadQuestionFile(path);
    // The length is tested first so that at(2), the third line, is in range.
    return file.lines.size() >= HeaderLines && file.lines.at(2) == ReviewFileNote;
}

// Expects due to be the number due, not the number written. With 4 due and 6 in the list it prints
// 4 pairs due, filled up with 2 not yet due; with no more pairs than are due, the second part is
// left out.
void Report(QTextStream &out, const QList<Pair> &pairs, qsizetype due, const QString &day)
{
    out << (due == 1 ? QCoreApplication::translate("pelmar-words", "1 pair due on %1").arg(day)
                     : QCoreApplication::translate("pelmar-words", "%1 pairs due on %2").arg(due).arg(day));
    if (pairs.size() > due)
        out << QCoreApplication::translate("pelmar-words", ", filled up with %1 not yet due")
                   .arg(pairs.size() - due);
    out << '\n';
}
} // namespace

int RunReview(const QCommandLineParser &parser, QTextStream &out, QTextStream &err)
{
    if (parser.positionalArguments().isEmpty())
        throw Refusal{
            QCoreApplication::translate("pelmar-words", "name the learner's record files or their folder")};
    const QStringList fromPaths = parser.values(QStringLiteral("from"));
    const QString output = parser.value(QStringLiteral("output"));
    CheckReadable(fromPaths);
    CheckInputSize(fromPaths);
    const QList<ReviewRecord> inputs = ReadInputs(parser.positionalArguments(), err);
    QStringList inputPaths = fromPaths;
    for (const ReviewRecord &record : inputs)
        inputPaths.append(record.path);
    // An earlier review counts as if --force were given, which lifts only the refusal of an
    // existing file: an input or a link is still refused.
    CheckOutput(output, inputPaths, parser.isSet(QStringLiteral("force")) || WrittenByReview(output));

    const Lesson lesson = ReadFromFiles(fromPaths);
    ReviewOptions options{Today(parser), Learner(parser, inputs), lesson.tests};
    // Points into lesson, which must therefore outlive it, and is null without --from.
    const QuestionFile *from = lesson.file ? &*lesson.file : nullptr;
    QuestionHeader header = from ? from->header() : QuestionHeader{{}, 14, {}, 10};
    // Title and note replace those of the --from file, while its other header values stay. The
    // options come after, so that a title given there wins over this one. WrittenByReview looks
    // for the note on a later run.
    header.title = ReviewTitle(options.today, from ? from->title() : AnsiString());
    header.note = ReviewFileNote;
    ApplyHeaderOptions(parser, header);

    const ReviewSchedule review = ScheduleReview(inputs, options);
    for (const QString &note : RecordNotes(review, inputs, options.today))
        err << note << '\n';
    // Printed before the pairs are counted, so the explanation appears even when too few are due
    // and nothing is written.
    if (parser.isSet(QStringLiteral("explain")))
        for (const ScheduledPair &pair : review.pairs)
            out << ExplainPair(pair, inputs, options.today).join(QLatin1Char('\n')) << '\n';

    const QString day = options.today.toString(Qt::ISODate);
    const QList<Pair> pairs = PairsToWrite(review, from);
    // PairsToWrite may already have filled the list from the --from file, so this is the final
    // count, whereas the message gives the number due.
    if (pairs.size() < MinimumPairs) {
        err << QCoreApplication::translate(
                   "pelmar-words", "nothing written: %1, and the quiz needs at least four to ask a question")
                   .arg(review.due == 1
                            ? QCoreApplication::translate("pelmar-words", "1 pair due on %1").arg(day)
                            : QCoreApplication::translate("pelmar-words", "%1 pairs due on %2")
                                  .arg(review.due)
                                  .arg(day))
            << (from ? QString()
                     : QCoreApplication::translate("pelmar-words",
                                                   "; --from LESSON.dat fills up with the pairs next due"))
            << '\n';
        return Failed;
    }
    // The same bytes go to the file and to ShowWarnings, so the warnings are about exactly what
    // was written.
    const AnsiString bytes = ComposeQuestionFile(header, pairs);
    WriteFileBytes(output, bytes);
    Describe(out, output, header, pairs.size());
    Report(out, pairs, review.due, day);
    ShowWarnings(out, output, bytes);
    return 0;
}
