#include "ReviewSchedule.h"

#include "LearnerName.h"

#include <QHash>
#include <QSet>
#include <algorithm>
#include <array>

int DaysUntilDue(int box)
{
    static constexpr std::array<int, LeitnerBoxes> days{1, 2, 4, 7, 15, 30};
    return days.at(std::clamp(box, 1, LeitnerBoxes) - 1);
}

namespace {
const AnsiString &ReviewWord()
{
    static const AnsiString word = "復習 "_sjis;
    return word;
}
} // namespace

AnsiString ReviewTitle(const QDate &day, const AnsiString &testTitle)
{
    AnsiString title = ReviewWord() + day.toString(Qt::ISODate).toLatin1();
    if (!testTitle.isEmpty())
        title += ' ' + testTitle;
    return title;
}

std::optional<AnsiString> ReviewedTitle(const AnsiString &title)
{
    constexpr qsizetype dateLength = 10;
    if (!title.startsWith(ReviewWord()))
        return std::nullopt;
    const AnsiString rest = title.mid(ReviewWord().size());
    if (!QDate::fromString(QString::fromLatin1(rest.left(dateLength)), Qt::ISODate).isValid())
        return std::nullopt;
    if (rest.size() == dateLength)
        return AnsiString();
    if (rest.at(dateLength) != ' ')
        return std::nullopt;
    return rest.mid(dateLength + 1);
}

namespace {
// A name typed behind the name box's own text ("NAMEYuki") before the box selected it on entry.
bool TypedBehindPlaceholder(const QString &key, const QString &learner)
{
    static const QString placeholder = QString::fromLatin1(NamePlaceholder).toCaseFolded();
    return key.size() > learner.size() && key.startsWith(placeholder) &&
           QStringView(key).sliced(placeholder.size()) == learner;
}
} // namespace

QStringList LearnersIn(const QList<ReviewRecord> &records)
{
    QStringList learners;
    QStringList keys;
    for (const ReviewRecord &record : records)
        for (const AnsiString &text : record.lines) {
            if (ParseLogLine(text))
                continue;
            const auto summary = ParseSummaryLine(text);
            if (!summary)
                continue;
            const QString typed = SjisToUnicode(summary->name).trimmed();
            const QString key = LearnerKey(typed);
            if (!key.isEmpty() && !keys.contains(key)) {
                keys.append(key);
                learners.append(typed);
            }
        }
    // "NAMEYuki" beside "Yuki" is Yuki.
    for (qsizetype k = keys.size() - 1; k >= 0; --k)
        if (std::any_of(keys.cbegin(), keys.cend(),
                        [&](const QString &other) { return TypedBehindPlaceholder(keys.at(k), other); }))
            learners.removeAt(k);
    return learners;
}

namespace {
// The judged lines read since the last summary line, waiting for the one that dates them.
struct Pending
{
    qsizetype line;
    LogLine log;
};

// One stretch of a record: its judged lines and what the summary line after them says.
struct Round
{
    QList<Pending> lines;
    QDate date;
    bool ours = true;
    const SummaryLine *summary = nullptr; // none after the last summary line
    qsizetype summaryLine = 0;
    QDate previous; // of the summary line before, when there is one
};

// The quiz's own review round logs every answer and stamps no name: its summary line's count
// says which judged lines are the round's.
bool QuizReviewRound(const SummaryLine &summary)
{
    return summary.name.trimmed().isEmpty() && ReviewedTitle(summary.title).has_value();
}

class Scheduler
{
public:
    explicit Scheduler(const ReviewOptions &options);
    void read(const QList<ReviewRecord> &records);
    ReviewSchedule finish();

private:
    void readRecord(const ReviewRecord &record, qsizetype index);
    void readRound(const Round &round, qsizetype index, RecordReading &reading);
    QList<qsizetype> testsOf(const Round &round) const;
    std::optional<Pair> pairOf(const LogLine &line, const QList<qsizetype> &tests) const;
    void count(const Pair &pair, const CountedAnswer &answer);
    bool ours(const AnsiString &name) const;

    const ReviewOptions &m_options;
    QList<QHash<AnsiString, qsizetype>> m_pairOfBody; // for each test
    QHash<AnsiString, qsizetype> m_indexOf;           // of a pair in m_schedule.pairs
    ReviewSchedule m_schedule;
};

Scheduler::Scheduler(const ReviewOptions &options) : m_options(options)
{
    // A log line is the question as shown, " / ", the correct answer: either order of a pair.
    for (const ReviewTest &test : options.tests) {
        QHash<AnsiString, qsizetype> bodies;
        for (qsizetype k = test.pairs.size() - 1; k >= 0; --k) {
            const Pair &pair = test.pairs.at(k);
            bodies.insert(pair.english + LogSeparator + pair.japanese, k);
            bodies.insert(pair.japanese + LogSeparator + pair.english, k);
        }
        m_pairOfBody.append(bodies);
    }
}

bool Scheduler::ours(const AnsiString &name) const
{
    if (m_options.learner.isEmpty())
        return true;
    const QString key = LearnerKey(SjisToUnicode(name));
    return key.isEmpty() || key == m_options.learner || TypedBehindPlaceholder(key, m_options.learner);
}

void Scheduler::read(const QList<ReviewRecord> &records)
{
    QHash<AnsiString, qsizetype> firstOfBytes;
    for (qsizetype r = 0; r < records.size(); ++r) {
        m_schedule.records.append(RecordReading{});
        const AnsiString bytes = records.at(r).lines.join("\r\n");
        const auto same = firstOfBytes.constFind(bytes);
        if (same != firstOfBytes.cend()) {
            m_schedule.records[r].sameAs = *same;
            continue;
        }
        firstOfBytes.insert(bytes, r);
        readRecord(records.at(r), r);
    }
}

void Scheduler::readRecord(const ReviewRecord &record, qsizetype index)
{
    RecordReading &reading = m_schedule.records[index];
    QSet<QString> names;
    bool trailingOurs = true;
    Round round;
    QDate previous;
    for (qsizetype n = 0; n < record.lines.size(); ++n) {
        const AnsiString &text = record.lines.at(n);
        if (auto log = ParseLogLine(text)) {
            round.lines.append(Pending{n + 1, std::move(*log)});
            continue;
        }
        const auto summary = ParseSummaryLine(text);
        if (!summary)
            continue;
        if (const QString key = LearnerKey(SjisToUnicode(summary->name)); !key.isEmpty())
            names.insert(key);
        trailingOurs = trailingOurs && ours(summary->name);
        round.date = summary->date;
        round.ours = ours(summary->name);
        round.summary = &*summary;
        round.summaryLine = n + 1;
        round.previous = previous;
        readRound(round, index, reading);
        round = Round{};
        if (summary->date.isValid())
            previous = summary->date;
    }
    // Lines no one stamped are the learner's whose name the record alone holds.
    round.date = record.modified;
    round.ours = names.size() <= 1 && trailingOurs;
    readRound(round, index, reading);
}

// The tests a round may be of: by its summary line's title, a review file's rounds by the
// test it names; after the last summary line, any.
QList<qsizetype> Scheduler::testsOf(const Round &round) const
{
    QList<qsizetype> tests;
    const auto reviewed = round.summary ? ReviewedTitle(round.summary->title) : std::nullopt;
    for (qsizetype t = 0; t < m_options.tests.size(); ++t) {
        const AnsiString &title = m_options.tests.at(t).title;
        if (!round.summary || round.summary->title == title ||
            (reviewed && (reviewed->isEmpty() || *reviewed == title)))
            tests.append(t);
    }
    return tests;
}

std::optional<Pair> Scheduler::pairOf(const LogLine &line, const QList<qsizetype> &tests) const
{
    if (m_options.tests.isEmpty())
        return PairFromBody(line);
    for (qsizetype t : tests) {
        const auto found = m_pairOfBody.at(t).constFind(line.body);
        if (found != m_pairOfBody.at(t).cend())
            return m_options.tests.at(t).pairs.at(*found);
    }
    return std::nullopt;
}

void Scheduler::readRound(const Round &round, qsizetype index, RecordReading &reading)
{
    if (round.lines.isEmpty() && !round.summary)
        return;
    if (!round.ours) {
        reading.otherLearners += round.lines.size();
        return;
    }
    if (!round.date.isValid()) {
        for (const Pending &pending : round.lines)
            reading.undated.append(pending.line);
        return;
    }
    if (round.date > m_options.today) {
        reading.later += round.lines.size();
        return;
    }
    // Lines before a review round's own are of a round left without its summary line. They
    // were answered between the summary line before and this one, so this one dates them only
    // when it is at most a day after that one; else no day can be told and they are left out.
    qsizetype first = 0;
    if (round.summary && QuizReviewRound(*round.summary) && round.lines.size() > round.summary->questions) {
        const qsizetype left = round.lines.size() - std::max(round.summary->questions, 0);
        if (!round.previous.isValid() || round.date > round.previous.addDays(1)) {
            for (qsizetype k = 0; k < left; ++k)
                reading.unsummarised.append(round.lines.at(k).line);
            first = left;
        }
    }
    const QList<qsizetype> tests = testsOf(round);
    QSet<AnsiString> logged;
    for (const Pending &pending : round.lines.sliced(first)) {
        const auto pair = pairOf(pending.log, tests);
        if (!pair) {
            reading.otherTest.append(pending.line);
            continue;
        }
        logged.insert(PairKey(*pair));
        count(*pair, CountedAnswer{round.date, pending.log.outcome, index, pending.line});
    }
    if (!round.summary)
        return;
    // A round of as many questions as its test has pairs asked each pair once.
    for (const ReviewTest &test : m_options.tests) {
        if (test.title != round.summary->title || test.pairs.size() != round.summary->questions)
            continue;
        for (const Pair &pair : test.pairs)
            if (!logged.contains(PairKey(pair)))
                count(pair, CountedAnswer{round.date, Outcome::Correct, index, round.summaryLine, true});
        reading.wholeRounds.append(round.summaryLine);
        return;
    }
}

void Scheduler::count(const Pair &pair, const CountedAnswer &answer)
{
    const AnsiString key = PairKey(pair);
    auto known = m_indexOf.constFind(key);
    if (known == m_indexOf.cend()) {
        known = m_indexOf.insert(key, m_schedule.pairs.size());
        m_schedule.pairs.append(ScheduledPair{pair, 0, QDate(), {}});
    }
    m_schedule.pairs[*known].answers.append(answer);
}

// Each day of answers is one step: up when every answer of the day was right, else box 1.
void Replay(ScheduledPair &pair)
{
    std::stable_sort(pair.answers.begin(), pair.answers.end(),
                     [](const CountedAnswer &a, const CountedAnswer &b) { return a.date < b.date; });
    for (qsizetype first = 0, k = 0; first < pair.answers.size(); first = k) {
        const QDate day = pair.answers.at(first).date;
        bool allRight = true;
        for (; k < pair.answers.size() && pair.answers.at(k).date == day; ++k)
            allRight = allRight && pair.answers.at(k).outcome == Outcome::Correct;
        pair.box = allRight ? std::min(std::max(pair.box, 1) + 1, LeitnerBoxes) : 1;
        pair.last = day;
        for (qsizetype j = first; j < k; ++j)
            pair.answers[j].box = pair.box;
    }
}
} // namespace

void OrderReview(ReviewSchedule &schedule, const QDate &today)
{
    std::stable_sort(schedule.pairs.begin(), schedule.pairs.end(),
                     [&](const ScheduledPair &a, const ScheduledPair &b) {
                         const bool aDue = a.due() <= today;
                         if (aDue != (b.due() <= today))
                             return aDue;
                         if (a.due() != b.due())
                             return a.due() < b.due();
                         return a.box < b.box;
                     });
    schedule.due = std::count_if(schedule.pairs.cbegin(), schedule.pairs.cend(),
                                 [&](const ScheduledPair &pair) { return pair.due() <= today; });
}

namespace {
ReviewSchedule Scheduler::finish()
{
    for (ScheduledPair &pair : m_schedule.pairs)
        Replay(pair);
    OrderReview(m_schedule, m_options.today);
    return std::move(m_schedule);
}
} // namespace

void CountAnswer(ReviewSchedule &schedule, const Pair &pair, const CountedAnswer &answer, const QDate &today)
{
    const AnsiString key = PairKey(pair);
    auto known = std::find_if(schedule.pairs.begin(), schedule.pairs.end(),
                              [&](const ScheduledPair &scheduled) { return PairKey(scheduled.pair) == key; });
    if (known == schedule.pairs.end())
        known = schedule.pairs.insert(schedule.pairs.end(), ScheduledPair{pair, 0, QDate(), {}});
    known->answers.append(answer);
    known->box = 0;
    Replay(*known);
    OrderReview(schedule, today);
}

ReviewSchedule ScheduleReview(const QList<ReviewRecord> &records, const ReviewOptions &options)
{
    Scheduler scheduler(options);
    scheduler.read(records);
    return scheduler.finish();
}
