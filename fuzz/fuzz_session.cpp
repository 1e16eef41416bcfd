// The quiz session driven by any sequence of the learner's acts (START and NEXT, answers,
// ticks, aborts, E <-> J, the review planned or left for free practice, a new question count),
// with and without a review, from a record of earlier days. Checked after every act: the
// round's figures stay in range; the word list keeps its pairs; a review round asks the due
// pairs in the planned order, each once, offers the right answer among four choices, and puts
// exactly one line on the record for each answer and one summary line for each round that had
// answers, never changing a byte already there; what was answered today is not due again.

#include "QuestionHeader.h"
#include "QuizSession.h"
#include "Random.h"
#include "RecordFile.h"
#include "StringList.h"

#include <QDir>
#include <QFile>
#include <QSet>

#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <unistd.h>

namespace {
const QDate Today(2026, 12, 10);

[[noreturn]] void Fail(const char *what)
{
    std::fprintf(stderr, "mismatch: %s\n", what);
    std::abort();
}

void Expect(bool holds, const char *what)
{
    if (!holds)
        Fail(what);
}

QByteArray ReadAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QList<AnsiString> SortedLines(const TStringList &list)
{
    QList<AnsiString> lines;
    for (int k = 0; k < list.Count(); ++k)
        lines.append(list.Strings(k));
    std::sort(lines.begin(), lines.end());
    return lines;
}

struct Review
{
    QList<AnsiString> planned; // English lines, in the order the round must ask them
    QList<AnsiString> asked;   // the round's questions so far
    QSet<AnsiString> answered; // today, in any round
    int answers = 0;           // in the current round
    int right = 0;
};
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzedDataProvider input(data, size);
    static const QString record =
        QDir::temp().filePath(QStringLiteral("fuzz_session_%1.rec").arg(::getpid()));
    QFile::remove(record);

    // Four to twelve pairs; meanings may be shared, as in real lists.
    const int pairs = input.ConsumeIntegralInRange<int>(4, 12);
    AnsiString file = "Fuzz\r\n12\r\n\r\n2\r\n";
    QList<Pair> lesson;
    for (int k = 0; k < pairs; ++k) {
        const Pair pair{"w" + AnsiString::number(k),
                        "m" + AnsiString::number(input.ConsumeIntegralInRange(0, pairs))};
        lesson.append(pair);
        file += pair.english + "\r\n" + pair.japanese + "\r\n";
    }
    // Earlier days' answers of some pairs, each round stamped with its day.
    AnsiString earlier;
    for (int day = input.ConsumeIntegralInRange(0, 4); day > 0; --day) {
        const int answers = input.ConsumeIntegralInRange(1, pairs);
        for (int k = 0; k < answers; ++k) {
            const Pair &pair = lesson.at(input.ConsumeIntegralInRange(0, pairs - 1));
            earlier += ComposeLogLine(input.ConsumeBool() ? Outcome::Correct : Outcome::Wrong, pair.english,
                                      pair.japanese) +
                       "\r\n";
        }
        const QDate date = Today.addDays(-input.ConsumeIntegralInRange(1, 20));
        earlier += ComposeSummaryLine("", "50", AnsiString::number(answers),
                                      date.toString(Qt::ISODate).toLatin1(), ReviewTitle(date, "Fuzz")) +
                   "\r\n";
    }
    if (!earlier.isEmpty()) {
        QFile out(record);
        if (!out.open(QIODevice::WriteOnly) || out.write(earlier) != earlier.size())
            Fail("writing the earlier record");
    }

    SeedRandom(input.ConsumeIntegral<uint32_t>());
    QuizSession s;
    s.CreateWordList();
    auto lines = std::make_unique<TStringList>();
    lines->SetText(file);
    s.Load(QStringLiteral("/nonexistent/fuzz.dat"), std::move(lines), "Fuzz");
    const QList<AnsiString> wholeList = SortedLines(s.WordList());

    Review review;
    QByteArray kept = ReadAll(record);
    bool reviewing = false;
    QObject::connect(&s, &QuizSession::judged, &s, [&](Outcome outcome, bool) {
        if (!s.ReviewRound())
            return;
        ++review.answers;
        review.right += outcome == Outcome::Correct ? 1 : 0;
        review.answered.insert(s.WordList().Strings(s.QuestionLine()));
        const QByteArray now = ReadAll(record);
        Expect(now == kept + ComposeLogLine(outcome, s.Question(), s.CorrectAnswer()) + "\r\n",
               "one line on the record for each answer");
        kept = now;
    });
    QObject::connect(&s, &QuizSession::questionShown, &s, [&] {
        if (!s.ReviewRound())
            return;
        review.asked.append(s.WordList().Strings(s.QuestionLine()));
        Expect(review.asked.size() <= review.planned.size() &&
                   review.asked.last() == review.planned.at(review.asked.size() - 1),
               "the due pairs in the planned order");
        bool offered = false;
        for (int k = 0; k < 4; ++k)
            offered = offered || s.Choice(k) == s.CorrectAnswer();
        Expect(offered, "the right answer among the choices");
    });
    const auto closed = [&] {
        if (!reviewing)
            return;
        reviewing = false;
        const QByteArray now = ReadAll(record);
        QByteArray expected = kept;
        if (review.answers > 0)
            expected += ComposeSummaryLine("", AnsiString::number(review.right * 100 / review.answers),
                                           AnsiString::number(review.answers), "2026-12-10",
                                           ReviewTitle(Today, "Fuzz")) +
                        "\r\n";
        Expect(now == expected, "one summary line for each round with answers");
        kept = now;
    };
    QObject::connect(&s, &QuizSession::roundEnded, &s, closed);
    QObject::connect(&s, &QuizSession::roundAborted, &s, closed);
    QObject::connect(&s, &QuizSession::roundStarted, &s, [&] {
        reviewing = s.ReviewRound();
        review.asked.clear();
        review.answers = 0;
        review.right = 0;
    });
    QObject::connect(&s, &QuizSession::reviewRecordFailed, &s,
                     [] { Fail("the record could not be written"); });

    while (input.remaining_bytes() > 0) {
        const bool idle = !s.Running();
        switch (input.ConsumeIntegralInRange(0, 9)) {
        case 0:
            s.Start();
            break;
        case 1:
        case 2:
        case 3:
            // The choices are closed once the time is up.
            if (!idle && s.Ticks() < s.TimeLimit())
                s.Answer(input.ConsumeIntegralInRange(0, 3));
            break;
        case 4:
            if (!idle)
                s.Tick();
            break;
        case 5:
            if (!idle)
                s.Abort();
            break;
        case 6:
            if (idle)
                s.ToggleDirection();
            break;
        case 7:
            if (idle) {
                if (s.ReviewRecordPath().isEmpty())
                    s.SetReviewRecord(record);
                const ReviewPlan plan = s.PlanReview(Today);
                review.planned.clear();
                for (const Pair &pair : plan.due) {
                    Expect(!review.answered.contains(pair.english), "a pair answered today due again");
                    review.planned.append(pair.english);
                }
                Expect(plan.due.isEmpty() || !plan.next.isValid(), "a next day while pairs are due");
                Expect(!plan.next.isValid() || (plan.next > Today && plan.dueNext > 0),
                       "the next review after today");
            }
            break;
        case 8:
            if (idle)
                s.SetReviewRecord(QString());
            break;
        case 9:
            if (idle)
                s.SetQuestionsPerRound(input.ConsumeIntegralInRange(1, pairs + 2));
            break;
        }
        Expect(s.CorrectCount() >= 0 && s.CorrectCount() <= s.AskedCount(),
               "right answers within those asked");
        Expect(!s.Running() || s.AskedCount() < s.RoundLength(), "asked within the round");
        Expect(SortedLines(s.WordList()) == wholeList, "the list keeps its lines");
        Expect(ReadAll(record).startsWith(kept), "the record keeps what it held");
    }
    QFile::remove(record);
    return 0;
}
