#pragma once
// The learner's review: which pairs fall due on a day, by the learner's record files. The quiz's
// review round and pelmar-words review both ask this one schedule.
//
// Six Leitner boxes. A pair's first day of answers puts it in box 1, or in box 2 when every
// answer of that day was right; each later day of answers moves it up one box when every answer
// of the day was right, and back to box 1 when any was not. So a pair climbs at most one box a
// day however often a round repeats it, and a miss later in the day still sends it back. A pair
// in box 1 to 6 falls due 1, 2, 4, 7, 15 or 30 days after the last day it was answered.
//
// Only answers known to have been given count: the judged lines of a record (right answers are
// there only while 全問記録 was on) and, for a round whose summary line names the test's title
// and as many questions as the test has pairs, a right answer for each pair the round did not
// log, since such a round asks every pair once. A line is dated by the summary line after it,
// or by its record's modification date when none follows. A record of the same bytes as one
// already read is not read again.
//
// The quiz's own review round (no name, a review title) logs every answer, so its summary line
// dates only as many lines as it counts questions. Lines before those are of a round left
// without a summary line (a crash): they were answered on or after the summary line before
// them, so the one after them dates them only when it is at most a day later; else they are
// left out, and their pairs stay due as they were.

#include "RecordFile.h"
#include "WordPair.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

inline constexpr int LeitnerBoxes = 6;

// Days from the last day of answers to the next review for a pair in box 1 to 6.
int DaysUntilDue(int box);

struct ReviewRecord
{
    QString path;
    QList<AnsiString> lines;
    QDate modified; // dates the lines after the last summary line
};

// A test the records may hold rounds of, as its question file gives it.
struct ReviewTest
{
    AnsiString title;
    QList<Pair> pairs;
};

struct ReviewOptions
{
    QDate today;
    QString learner;         // as LearnerKey gives it; empty: whoever the records name
    QList<ReviewTest> tests; // none: every judged line counts, its pair read from the line
};

struct CountedAnswer
{
    QDate date;
    Outcome outcome;
    qsizetype record;        // which of the records
    qsizetype line;          // counted from 1: the judged line, or a whole round's summary line
    bool wholeRound = false; // not logged: right in a round that asked every pair
    int box = 0;             // where the answers of its day put the pair
};

struct ScheduledPair
{
    Pair pair;
    int box = 0;
    QDate last;
    QList<CountedAnswer> answers; // by date, same-day answers in the order read
    QDate due() const { return last.addDays(DaysUntilDue(box)); }
};

// What was left out of one record, and why.
struct RecordReading
{
    qsizetype sameAs = -1; // the earlier record of the same bytes; this one was not read
    qsizetype otherLearners = 0;
    qsizetype later = 0;           // lines answered after the day
    QList<qsizetype> undated;      // lines stamped with a date that reads in no known format
    QList<qsizetype> otherTest;    // lines of a round of none of the tests
    QList<qsizetype> wholeRounds;  // summary lines of rounds that asked every pair
    QList<qsizetype> unsummarised; // lines of a round left without its summary line, undatable
};

struct ReviewSchedule
{
    // Every pair answered: those due, most overdue first, then lowest box; then the others by
    // the day they fall due. Pairs alike keep the order in which they were first read.
    QList<ScheduledPair> pairs;
    qsizetype due = 0;
    QList<RecordReading> records; // one for each record given
};

// The learners the summary lines name, one for each LearnerKey, as first typed. A name typed
// behind the name box's own text ("NAMEYuki") is the learner of that name when the records also
// name her without it; the schedule counts it as hers.
QStringList LearnersIn(const QList<ReviewRecord> &records);

ReviewSchedule ScheduleReview(const QList<ReviewRecord> &records, const ReviewOptions &options);

// The pairs in the order the schedule gives them on today, and how many are due.
void OrderReview(ReviewSchedule &schedule, const QDate &today);
// One answer more, as a round gives it after the records were read: the pair's box and due day
// again, and the order for today, without reading the records again.
void CountAnswer(ReviewSchedule &schedule, const Pair &pair, const CountedAnswer &answer, const QDate &today);

// A review file's title: "復習", the day, and the title of the test its pairs come from. Its
// rounds are the test's, but they ask only the pairs that were due, so none of them stands for
// the whole test.
AnsiString ReviewTitle(const QDate &day, const AnsiString &testTitle);
// The test title a review file's title names; empty for one written without it; none when the
// title is no review file's.
std::optional<AnsiString> ReviewedTitle(const AnsiString &title);
