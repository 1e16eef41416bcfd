/*
 * Turns a finished ReviewSchedule into what the user gets: the pairs to write, notes on what the
 * records lost, and an explanation of a pair's standing. Nothing is scheduled here; the functions
 * read the schedule's order, counts and indexes as they find them. Records are referred to by
 * position, so the list passed in must be the one the schedule was made from, in the same order.
 * The small helpers at the top word counts, line numbers and outcomes for the longer messages.
 */
#include "Review.h"

#include <QCoreApplication>
#include <algorithm>

namespace {
QString LineNumbers(const QList<qsizetype> &lines)
{
    QStringList shown;
    for (qsizetype line : lines.mid(0, 5))
        shown.append(QString::number(line));
    return shown.join(QStringLiteral(", ")) + QLatin1String(lines.size() > 5 ? ", ..." : "");
}

QString Lines(qsizetype count)
{
    return count == 1 ? QCoreApplication::translate("pelmar-words", "1 line")
                      : QCoreApplication::translate("pelmar-words", "%1 lines").arg(count);
}

QString LinesAt(const QList<qsizetype> &lines)
{
    return lines.size() == 1
               ? QCoreApplication::translate("pelmar-words", "line %1").arg(LineNumbers(lines))
               : QCoreApplication::translate("pelmar-words", "lines %1").arg(LineNumbers(lines));
}

QString OutcomeWord(Outcome outcome)
{
    switch (outcome) {
    case Outcome::Correct:
        return QCoreApplication::translate("pelmar-words", "right");
    case Outcome::Wrong:
        return QCoreApplication::translate("pelmar-words", "wrong");
    case Outcome::Timeout:
        return QCoreApplication::translate("pelmar-words", "timed out");
    case Outcome::Skip:
        // Skip leaves the switch for the return below it. As there is no default label, a compiler
        // can warn when an outcome is added and not handled.
        break;
    }
    return QCoreApplication::translate("pelmar-words", "skipped");
}

QString Days(qint64 days)
{
    return days == 1 ? QCoreApplication::translate("pelmar-words", "1 day")
                     : QCoreApplication::translate("pelmar-words", "%1 days").arg(days);
}

QString LeftOut(const RecordReading &reading, const QDate &today)
{
    // One phrase for each kind of loss that occurred. If there was none, the result is empty,
    // which RecordNotes takes as nothing to report.
    QStringList skipped;
    if (reading.otherLearners > 0)
        skipped.append(QCoreApplication::translate("pelmar-words", "%1 of other learners")
                           .arg(Lines(reading.otherLearners)));
    if (!reading.undated.isEmpty())
        skipped.append(QCoreApplication::translate(
                           "pelmar-words", "%1 stamped with a date that reads in no known format (%2)")
                           .arg(Lines(reading.undated.size()), LinesAt(reading.undated)));
    if (!reading.unsummarised.isEmpty())
        skipped.append(
            QCoreApplication::translate(
                "pelmar-words", "%1 of a round left without its summary line, days before the next (%2)")
                .arg(Lines(reading.unsummarised.size()), LinesAt(reading.unsummarised)));
    if (reading.later > 0)
        skipped.append(QCoreApplication::translate("pelmar-words", "%1 answered after %2")
                           .arg(Lines(reading.later), today.toString(Qt::ISODate)));
    if (!reading.otherTest.isEmpty())
        skipped.append(QCoreApplication::translate("pelmar-words", "%1 of another test (%2)")
                           .arg(Lines(reading.otherTest.size()), LinesAt(reading.otherTest)));
    return skipped.join(QStringLiteral(", "));
}
} // namespace

QList<Pair> PairsToWrite(const ReviewSchedule &review, const QuestionFile *from)
{
    QList<Pair> written;
    // Relies on the schedule's order: the first review.due entries are the due ones, and those
    // after them serve to fill up. Due pairs are written however many there are; without a
    // question file, nothing is added to them.
    for (qsizetype k = 0; k < review.pairs.size(); ++k)
        if (k < review.due || (from && written.size() < MinimumPairs))
            written.append(review.pairs.at(k).pair);
    // Reached with room to spare only when the schedule itself was too short. With a minimum of
    // four, one pair due and one more scheduled, the file gives two. The contains test keeps a
    // pair listed twice in the file from being written twice.
    if (from)
        for (const Pair &pair : from->pairs)
            if (written.size() < MinimumPairs && !written.contains(pair) &&
                std::none_of(review.pairs.cbegin(), review.pairs.cend(),
                             [&](const ScheduledPair &seen) { return seen.pair == pair; }))
                written.append(pair);
    return written;
}

QStringList RecordNotes(const ReviewSchedule &review, const QList<ReviewRecord> &records, const QDate &today)
{
    QStringList notes;
    for (qsizetype r = 0; r < records.size(); ++r) {
        // The readings run parallel to the records, so r must be a valid index in both lists.
        const RecordReading &reading = review.records.at(r);
        // A negative sameAs means the record repeats no other. A repeated one gets this single
        // note, and its other losses are not listed.
        if (reading.sameAs >= 0) {
            notes.append(
                QCoreApplication::translate("pelmar-words", "%1: the same answers as %2, counted once")
                    .arg(records.at(r).path, records.at(reading.sameAs).path));
            continue;
        }
        if (const QString skipped = LeftOut(reading, today); !skipped.isEmpty())
            notes.append(QCoreApplication::translate("pelmar-words", "%1: left out %2")
                             .arg(records.at(r).path, skipped));
    }
    return notes;
}

namespace {
QString Answer(const CountedAnswer &answer, const QList<ReviewRecord> &records)
{
    const QString where = QCoreApplication::translate("pelmar-words", "%1 line %2")
                              .arg(records.at(answer.record).path)
                              .arg(answer.line);
    // Such an answer has no log line of its own: it is inferred from the round, so the text says
    // so instead of giving the outcome alone.
    if (answer.wholeRound)
        return QCoreApplication::translate("pelmar-words",
                                           "right: not logged, in a round that asked every pair (%1)")
            .arg(where);
    return QCoreApplication::translate("pelmar-words", "%1 (%2)").arg(OutcomeWord(answer.outcome), where);
}
} // namespace

QStringList ExplainPair(const ScheduledPair &pair, const QList<ReviewRecord> &records, const QDate &today)
{
    // Negative once the due date has passed: due on the 3rd and asked on the 5th gives -2, shown
    // as "2 days overdue".
    const qint64 days = today.daysTo(pair.due());
    const QString when = days < 0 ? QCoreApplication::translate("pelmar-words", "%1 overdue").arg(Days(-days))
                         : days == 0 ? QCoreApplication::translate("pelmar-words", "due today")
                                     : QCoreApplication::translate("pelmar-words", "in %1").arg(Days(days));
    QStringList lines{
        QCoreApplication::translate("pelmar-words", "%1 / %2: box %3, last answered %4, due %5 (%6)")
            .arg(SjisToUnicode(pair.pair.english), SjisToUnicode(pair.pair.japanese))
            .arg(pair.box)
            .arg(pair.last.toString(Qt::ISODate), pair.due().toString(Qt::ISODate), when)};
    // One line a day: a day's answers make one step, up only when all of them were right.
    for (qsizetype first = 0, k = 0; first < pair.answers.size(); first = k) {
        // Collects the run of answers that share the date at first, so answers of one day must
        // stand side by side. The entry at first matches itself, so k moves on at least once and
        // the outer loop ends. Dates 1, 1, 3 give two lines, from entries 0 to 1 and entry 2.
        QStringList answers;
        for (; k < pair.answers.size() && pair.answers.at(k).date == pair.answers.at(first).date; ++k)
            answers.append(Answer(pair.answers.at(k), records));
        // The box shown for the day is read from its first answer.
        lines.append(QCoreApplication::translate("pelmar-words", "  %1, box %2: %3")
                         .arg(pair.answers.at(first).date.toString(Qt::ISODate))
                         .arg(pair.answers.at(first).box)
                         .arg(answers.join(QStringLiteral(", "))));
    }
    return lines;
}
