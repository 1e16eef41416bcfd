// The review schedule: rounds of a test, of another test and of a review file, by several
// learners, on any days, saved into records in any order (one of them twice), give each pair
// the box and due day a plain model written here gives from the rounds themselves, not from
// their bytes: a round counts when it is the learner's, not after the day and of the test; a
// round of every pair makes the pairs it did not log right; a day's answers are one step, up
// only when all were right.

#include "ReviewSchedule.h"

#include "LearnerName.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <vector>

namespace {
[[noreturn]] void Fail(const char *what)
{
    std::fprintf(stderr, "mismatch: %s\n", what);
    std::abort();
}

enum Title { TestTitle, OtherTitle, ReviewOfTest };

struct ModelRound
{
    int day;
    int learner; // Hana, "Ha na", NAME, Ken, NAMEHana
    Title title;
    int questions;
    std::vector<std::pair<int, Outcome>> answers; // pair, outcome
    int record;
};

const QDate Start(2026, 12, 1);
const char *const Names[] = {"Hana", "Ha na", "NAME", "Ken", "NAMEHana"};
const char *const Marks[] = {"\x81\x9b ", "\x81\x7e ", "\x81\xa2 ", ">> "};

Pair PairNumber(int k)
{
    return Pair{"w" + QByteArray::number(k), "\x8c\xea" + QByteArray::number(k)};
}

AnsiString Bytes(const ModelRound &round)
{
    AnsiString bytes;
    for (const auto &[pair, outcome] : round.answers) {
        const Pair asked = PairNumber(pair);
        const bool english = pair % 2 == 0; // either side may have been asked
        bytes += Marks[int(outcome)] + (english ? asked.english : asked.japanese) + LogSeparator +
                 (english ? asked.japanese : asked.english) + "\r\n";
    }
    const QDate date = Start.addDays(round.day);
    const AnsiString title = round.title == TestTitle    ? AnsiString("T")
                             : round.title == OtherTitle ? AnsiString("U")
                                                         : ReviewTitle(date, "T");
    return bytes +
           ComposeSummaryLine(Names[round.learner], "50", QByteArray::number(round.questions),
                              date.toString(Qt::ISODate).toLatin1(), title) +
           "\r\n";
}

struct Expected
{
    int box = 0;
    int last = 0;
};

std::map<int, Expected> Model(const std::vector<ModelRound> &rounds, int pairs, int today)
{
    std::map<int, std::map<int, bool>> days; // pair, day: all right so far
    for (const ModelRound &round : rounds) {
        if (round.learner == 3 || round.day > today || round.title == OtherTitle)
            continue;
        std::vector<bool> logged(pairs, false);
        for (const auto &[pair, outcome] : round.answers) {
            logged[pair] = true;
            auto [at, fresh] = days[pair].try_emplace(round.day, true);
            at->second = at->second && outcome == Outcome::Correct;
        }
        if (round.title == TestTitle && round.questions == pairs)
            for (int k = 0; k < pairs; ++k)
                if (!logged[k])
                    days[k].try_emplace(round.day, true);
    }
    std::map<int, Expected> expected;
    for (const auto &[pair, byDay] : days)
        for (const auto &[day, allRight] : byDay) {
            Expected &e = expected[pair];
            e.box = allRight ? std::min(std::max(e.box, 1) + 1, 6) : 1;
            e.last = day;
        }
    return expected;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzedDataProvider input(data, size);
    const int pairs = input.ConsumeIntegralInRange(1, 6);
    const int records = input.ConsumeIntegralInRange(1, 3);
    const int today = input.ConsumeIntegralInRange(0, 40);
    std::vector<ModelRound> rounds(input.ConsumeIntegralInRange(0, 8));
    for (ModelRound &round : rounds) {
        round.day = input.ConsumeIntegralInRange(0, 40);
        round.learner = input.ConsumeIntegralInRange(0, 4);
        round.title = Title(input.ConsumeIntegralInRange(0, 2));
        round.questions = input.ConsumeBool() ? pairs : input.ConsumeIntegralInRange(0, 12);
        round.record = input.ConsumeIntegralInRange(0, records - 1);
        round.answers.resize(input.ConsumeIntegralInRange(0, 5));
        for (auto &[pair, outcome] : round.answers) {
            pair = input.ConsumeIntegralInRange(0, pairs - 1);
            outcome = Outcome(input.ConsumeIntegralInRange(0, 3));
        }
    }
    const bool twice = input.ConsumeBool();

    QList<AnsiString> bytes(records);
    for (const ModelRound &round : rounds)
        bytes[round.record] += Bytes(round);
    if (twice)
        bytes.append(bytes.first());
    QList<ReviewRecord> inputs;
    for (const AnsiString &record : bytes) {
        QList<AnsiString> lines = record.split('\n');
        lines.removeLast();
        for (AnsiString &line : lines)
            line.chop(1);
        inputs.append(ReviewRecord{QStringLiteral("r.rec"), lines, Start});
    }
    ReviewTest test{"T", {}};
    for (int k = 0; k < pairs; ++k)
        test.pairs.append(PairNumber(k));
    const QDate day = Start.addDays(today);
    const ReviewSchedule review =
        ScheduleReview(inputs, ReviewOptions{day, LearnerKey(QStringLiteral("Hana")), {test}});

    const std::map<int, Expected> expected = Model(rounds, pairs, today);
    if (qsizetype(expected.size()) != review.pairs.size())
        Fail("the pairs scheduled");
    qsizetype due = 0;
    for (qsizetype k = 0; k < review.pairs.size(); ++k) {
        const ScheduledPair &pair = review.pairs.at(k);
        const int number = pair.pair.english.mid(1).toInt();
        const auto found = expected.find(number);
        if (found == expected.end() || PairNumber(number) != pair.pair)
            Fail("a pair never answered");
        if (pair.box != found->second.box || pair.last != Start.addDays(found->second.last))
            Fail("a pair's box or last day");
        const bool isDue = pair.due() <= day;
        due += isDue;
        if (isDue != (k < review.due))
            Fail("the due pairs first");
        if (k > 0 && isDue == (review.pairs.at(k - 1).due() <= day) &&
            pair.due() < review.pairs.at(k - 1).due())
            Fail("the order of due days");
    }
    if (due != review.due)
        Fail("the number due");
    return 0;
}
