/*
 * Turns a learner's answer records into a review schedule and picks the pairs for the next quiz.
 * ScheduleReview reads the records through ReadRecord, groups the kept answers by pair, sorts them
 * by date and hands them to ReplayAnswers, which works out the pair's box and due date. The
 * finished list has the due pairs at its front and Review::due is their count; PairsToWrite relies
 * on that order. LearnersIn looks at the same records, so that a caller can settle whose answers
 * count before scheduling.
 */
#include "Review.h"

#include "Retry.h"

#include <QHash>
#include <QSet>
#include <algorithm>

// Needs answers and sittings both in ascending date order: the loop stops at the first answer
// after today, and the sittings are searched by halving. Sittings between two answers are replayed
// before the later answer, so the card moves through its boxes in the order things happened.
PairState ReplayAnswers(const QList<DatedAnswer> &answers, const QList<QDate> &sittings, const QDate &today)
{
    PairState state;
    // Right at each sitting from the day the pair falls due, up to the given day (excluded
    // unless through is set: a sitting on the day of a recorded answer is that answer).
    const auto notMissedUntil = [&](const QDate &day, bool through) {
        // Sittings before the due date say nothing of the pair and are passed over: for a card due
        // on 5 May with sittings on 3 and 6 May, the one on 6 May is taken. The loop counts on
        // answer() to move the due date past that sitting, or the same one would be found again.
        while (state.card.box > 0) {
            const auto sitting = std::lower_bound(sittings.cbegin(), sittings.cend(), state.card.due());
            if (sitting == sittings.cend() || *sitting > day || (*sitting == day && !through))
                return;
            state.card.answer(true, *sitting);
            state.lastOutcome = Outcome::Correct;
            state.lastNotMissed = true;
        }
    };
    for (const DatedAnswer &answer : answers) {
        if (answer.date > today)
            break;
        notMissedUntil(answer.date, false);
        state.card.answer(answer.outcome == Outcome::Correct, answer.date);
        state.lastOutcome = answer.outcome;
        state.lastNotMissed = false;
    }
    // Today counts here, so a sitting of misses saved today still moves on a pair that was due and
    // not missed.
    notMissedUntil(today, true);
    return state;
}

namespace {
// The name box's own text, left as it was, names no one.
bool Nameless(const AnsiString &name)
{
    return name.trimmed().isEmpty() || name.trimmed() == "NAME";
}

// A line that reads as an answer is not tried as a summary, the same order ReadRecord uses. The
// list keeps the order of first sight; the set makes the check for repeats quick.
QList<AnsiString> NamesIn(const ReviewRecord &record)
{
    QList<AnsiString> names;
    QSet<AnsiString> seen;
    for (const AnsiString &line : record.lines) {
        if (ParseLogLine(line))
            continue;
        const auto summary = ParseSummaryLine(line);
        if (!summary || Nameless(summary->name))
            continue;
        const AnsiString name = summary->name.trimmed();
        if (!seen.contains(name)) {
            seen.insert(name);
            names.append(name);
        }
    }
    return names;
}

struct Sighting
{
    Pair pair;
    DatedAnswer answer;
};

QString Count(qsizetype n, const char *what)
{
    return QStringLiteral("%1 %2%3").arg(n).arg(QLatin1String(what)).arg(QLatin1String(n == 1 ? "" : "s"));
}

QString LineNumbers(const QList<qsizetype> &lines)
{
    QStringList shown;
    for (qsizetype line : lines.mid(0, 5))
        shown.append(QString::number(line));
    return shown.join(QStringLiteral(", ")) + QLatin1String(lines.size() > 5 ? ", ..." : "");
}

QString OutcomeWord(Outcome outcome)
{
    switch (outcome) {
    case Outcome::Correct:
        return QStringLiteral("right");
    case Outcome::Wrong:
        return QStringLiteral("wrong");
    case Outcome::Timeout:
        return QStringLiteral("timed out");
    case Outcome::Skip:
        // Leaves for the return below, which also gives a word for a value the switch does not
        // list.
        break;
    }
    return QStringLiteral("skipped");
}

QString Days(qint64 days)
{
    return QStringLiteral("%1 day%2").arg(days).arg(QLatin1String(days == 1 ? "" : "s"));
}
} // namespace

QStringList LearnersIn(const QList<ReviewRecord> &records)
{
    QStringList learners;
    // NamesIn has dropped the repeats within one record; this set drops those between records.
    QSet<QString> seen;
    for (const ReviewRecord &record : records) {
        for (const AnsiString &name : NamesIn(record)) {
            const QString learner = SjisToUnicode(name);
            if (!seen.contains(learner)) {
                seen.insert(learner);
                learners.append(learner);
            }
        }
    }
    return learners;
}

namespace {
// What one record says of the learner: the answers in the order of its lines, the days of the
// rounds that logged only misses, and the lines left out.
struct RecordReading
{
    QList<Sighting> answers;
    QList<QDate> missesOnlySittings;
    QString note;
};

// Walks the lines backwards, because a line's learner and date come from the summary after it. A
// judged line must pass four tests in turn (learner, readable date, not after today, known pair)
// and is counted under the first one it fails, so the note does not list it twice.
RecordReading ReadRecord(const ReviewRecord &record, const ReviewOptions &options, const PairFinder &finder)
{
    const AnsiString learner = options.name.trimmed();
    // With no learner chosen any name passes, and a nameless stamp passes whoever is chosen.
    const auto ours = [&](const AnsiString &name) {
        return learner.isEmpty() || Nameless(name) || name.trimmed() == learner;
    };
    // Lines after the last summary are the learner's whose name the record alone holds.
    const QList<AnsiString> names = NamesIn(record);
    // names.value(0) is an empty name when the record names no one, and ours() accepts that. With
    // two or more names nothing tells whose the last lines are, so they count as other learners'
    // lines.
    const bool trailingOurs = names.size() <= 1 && ours(names.value(0));

    RecordReading reading;
    QList<QDate> stamped;
    bool anyRight = false;
    bool trailingKept = false;
    qsizetype others = 0;
    qsizetype later = 0;
    QList<qsizetype> undated;
    QList<qsizetype> unmatched;
    // From the end, so that each line meets the summary line that follows it first.
    std::optional<SummaryLine> following;
    for (qsizetype n = record.lines.size() - 1; n >= 0; --n) {
        const AnsiString &text = record.lines.at(n);
        const auto line = ParseLogLine(text);
        if (!line) {
            if (auto summary = ParseSummaryLine(text)) {
                // Another learner's summary takes this place too, so that the lines above it are
                // not credited to ours.
                following = std::move(summary);
                if (ours(following->name) && following->date.isValid() && following->date <= options.today)
                    stamped.append(following->date);
            }
            continue;
        }
        if (!(following ? ours(following->name) : trailingOurs)) {
            ++others;
            continue;
        }
        const QDate date = following ? following->date : record.modified;
        if (!date.isValid()) {
            // Counted from 1, and prepended so that the backward walk still gives ascending
            // numbers.
            undated.prepend(n + 1);
            continue;
        }
        if (date > options.today) {
            ++later;
            continue;
        }
        const auto pair = finder.find(*line);
        if (!pair) {
            unmatched.prepend(n + 1);
            continue;
        }
        anyRight = anyRight || line->outcome == Outcome::Correct;
        trailingKept = trailingKept || !following;
        reading.answers.append(Sighting{*pair, DatedAnswer{date, line->outcome}});
    }
    // Back to the order of the record, which the stable sort in ScheduleReview keeps for answers
    // of one day.
    std::reverse(reading.answers.begin(), reading.answers.end());
    if (trailingKept)
        stamped.append(record.modified);
    // One kept right answer shows that the record logs more than misses, and its dates are then
    // not used as sittings. A record with a summary of ours and no judged lines does count as a
    // sitting.
    if (!anyRight)
        reading.missesOnlySittings = stamped;

    QStringList skipped;
    if (others > 0)
        skipped.append(Count(others, "line") + QLatin1String(" of other learners"));
    if (!undated.isEmpty())
        skipped.append(Count(undated.size(), "line") +
                       QStringLiteral(" stamped with a date that reads in no known format (line%1 %2)")
                           .arg(QLatin1String(undated.size() == 1 ? "" : "s"), LineNumbers(undated)));
    if (later > 0)
        skipped.append(Count(later, "line") +
                       QStringLiteral(" answered after %1").arg(options.today.toString(Qt::ISODate)));
    if (!unmatched.isEmpty())
        skipped.append(Count(unmatched.size(), "line") +
                       QStringLiteral(" of another test (line%1 %2)")
                           .arg(QLatin1String(unmatched.size() == 1 ? "" : "s"), LineNumbers(unmatched)));
    // Both texts go in with one arg() call, so a path that contains "%2" is not itself filled in.
    if (!skipped.isEmpty())
        reading.note = QStringLiteral("%1: left out %2").arg(record.path, skipped.join(QStringLiteral(", ")));
    return reading;
}
} // namespace

Review ScheduleReview(const QList<ReviewRecord> &records, const ReviewOptions &options)
{
    const PairFinder finder(options.from);
    Review review;
    QList<Pair> pairs;
    QList<QList<DatedAnswer>> answers;
    // Gives a pair's index, which is the same in pairs and in answers.
    QHash<AnsiString, qsizetype> indexOf;
    QList<QDate> sittings;
    for (const ReviewRecord &record : records) {
        const RecordReading reading = ReadRecord(record, options, finder);
        sittings += reading.missesOnlySittings;
        review.notMissedTaken = review.notMissedTaken || !reading.missesOnlySittings.isEmpty();
        if (!reading.note.isEmpty())
            review.notes.append(reading.note);
        for (const Sighting &sighting : reading.answers) {
            // The line break keeps the two sides apart: without it "ab" with "c" and "a" with "bc"
            // would share a key.
            const AnsiString key = sighting.pair.english + '\n' + sighting.pair.japanese;
            auto known = indexOf.constFind(key);
            if (known == indexOf.cend()) {
                // pairs.size() is read before the append, so it is the index the new pair is about
                // to get. Both lists must grow together.
                known = indexOf.insert(key, pairs.size());
                pairs.append(sighting.pair);
                answers.emplaceBack();
            }
            answers[*known].append(sighting.answer);
        }
    }

    // std::unique drops equal neighbours, so the sort has to come first. Two records of one day
    // then make one sitting, and ReplayAnswers gets the ascending list it searches.
    std::sort(sittings.begin(), sittings.end());
    sittings.erase(std::unique(sittings.begin(), sittings.end()), sittings.end());
    for (qsizetype k = 0; k < pairs.size(); ++k) {
        // Same-day answers keep the order of the records and their lines.
        std::stable_sort(answers[k].begin(), answers[k].end(),
                         [](const DatedAnswer &a, const DatedAnswer &b) { return a.date < b.date; });
        review.pairs.append(
            ScheduledPair{pairs.at(k), ReplayAnswers(answers.at(k), sittings, options.today)});
    }

    const QDate today = options.today;
    // On 10 May a pair due on 8 May in box 3 comes before one due on 9 May in box 1; the box
    // decides between pairs due on the same day. Full ties stay in the order the pairs were first
    // met.
    std::stable_sort(review.pairs.begin(), review.pairs.end(),
                     [&](const ScheduledPair &a, const ScheduledPair &b) {
                         const bool aDue = a.due() <= today;
                         if (aDue != (b.due() <= today))
                             return aDue;
                         if (a.due() != b.due())
                             return a.due() < b.due();
                         return a.state.card.box < b.state.card.box;
                     });
    review.due = std::count_if(review.pairs.cbegin(), review.pairs.cend(),
                               [&](const ScheduledPair &pair) { return pair.due() <= today; });
    return review;
}

QList<Pair> PairsToWrite(const Review &review, const QuestionFile *from)
{
    QList<Pair> written;
    // With two pairs due and a minimum of four, the two next due are added; with five due, the
    // five go in alone. Without a question file the result may be shorter than the minimum, which
    // the caller must check.
    for (qsizetype k = 0; k < review.pairs.size(); ++k)
        if (k < review.due || (from && written.size() < MinimumPairs))
            written.append(review.pairs.at(k).pair);
    // The search through review.pairs passes over pairs already seen, and written.contains catches
    // a pair the file itself holds twice.
    if (from)
        for (const Pair &pair : from->pairs)
            if (written.size() < MinimumPairs && !written.contains(pair) &&
                std::none_of(review.pairs.cbegin(), review.pairs.cend(),
                             [&](const ScheduledPair &seen) { return seen.pair == pair; }))
                written.append(pair);
    return written;
}

QString ExplainPair(const ScheduledPair &pair, const QDate &today)
{
    // Negative once the due date has passed: due on 3 May and seen on 5 May gives -2, shown as "2
    // days overdue".
    const qint64 days = today.daysTo(pair.due());
    const QString when = days < 0    ? Days(-days) + QLatin1String(" overdue")
                         : days == 0 ? QStringLiteral("due today")
                                     : QLatin1String("in ") + Days(days);
    const PairState &state = pair.state;
    // A sitting taken as right also sets lastOutcome to Correct, so the flag is asked first;
    // otherwise the text would claim a recorded right answer.
    const QString last =
        state.lastNotMissed ? QStringLiteral("not missed (taken as right)") : OutcomeWord(state.lastOutcome);
    return QStringLiteral("%1 / %2: box %3, %4 on %5, due %6 (%7)")
        .arg(SjisToUnicode(pair.pair.english), SjisToUnicode(pair.pair.japanese))
        .arg(state.card.box)
        .arg(last, state.card.last.toString(Qt::ISODate), pair.due().toString(Qt::ISODate), when);
}
