#pragma once
// `review`: the pairs a learner's records say are due on a day. Each judged line is dated by
// the summary line (書込み) that follows it in its record, or by the record's modification
// date when none follows, and each pair's answers are replayed in time order through the
// Leitner boxes (Leitner.h). A record in which the learner has no right answer (○) was saved
// without 全問記録 and holds only misses: its summary lines are sittings at which a pair that
// was due and not missed is taken as answered right.

#include "Leitner.h"
#include "QuestionFile.h"
#include "RecordFile.h"

#include <QDate>
#include <QStringList>

struct ReviewRecord
{
    QString path;
    QList<AnsiString> lines;
    QDate modified; // dates the lines after the last summary line
};

struct DatedAnswer
{
    QDate date;
    Outcome outcome;
};

struct PairState
{
    LeitnerCard card;
    Outcome lastOutcome = Outcome::Correct;
    bool lastNotMissed = false; // the last answer is a sitting's, taken as right
};

// One pair's answers in time order, with the dates of the sittings that record only misses
// (ascending), as of the end of today. Answers after today are not looked at.
PairState ReplayAnswers(const QList<DatedAnswer> &answers, const QList<QDate> &sittings, const QDate &today);

struct ScheduledPair
{
    Pair pair;
    PairState state;
    QDate due() const { return state.card.due(); }
};

struct ReviewOptions
{
    QDate today;
    AnsiString name; // the learner; empty: whoever the records name
    const QuestionFile *from = nullptr;
};

struct Review
{
    // Every pair seen: those due today, most overdue first, then lowest box; then the others
    // by the day they fall due.
    QList<ScheduledPair> pairs;
    qsizetype due = 0;
    bool notMissedTaken = false; // some record held only misses
    QStringList notes;           // per record: the lines left out, and why
};

// The learners the summary lines name, each once, in the order met; a stamp without a name, or
// with the name box's own text, is no one.
QStringList LearnersIn(const QList<ReviewRecord> &records);

Review ScheduleReview(const QList<ReviewRecord> &records, const ReviewOptions &options);

// The pairs to write: those due; with a question file fewer than four are filled up with the
// pairs next due, then with the file's pairs not yet seen, so that the quiz can ask.
QList<Pair> PairsToWrite(const Review &review, const QuestionFile *from);

// Why a pair stands where it does: due date, box, last answer and its date, the pair.
QString ExplainPair(const ScheduledPair &pair, const QDate &today);
