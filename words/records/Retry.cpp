/*
 * Gathers the pairs a learner failed to answer correctly across several records, ordered by how
 * often each was missed. FindMissedPairs parses each line, asks a PairFinder which pair it names,
 * and counts repeats under the pair's own text. A PairFinder keeps a pointer to the question file,
 * which must outlive it and keep its pairs in place, since the index holds positions in that list.
 */
#include "Retry.h"

#include <QCoreApplication>

#include <algorithm>
#include <numeric>

PairFinder::PairFinder(const QuestionFile *from) : m_from(from)
{
    // A log line is the question as shown, " / ", the correct answer: either order of a pair.
    if (!from)
        return;
    // Goes backwards because insert replaces an earlier entry: when two pairs give the same log
    // body, the first in the file wins.
    for (qsizetype k = from->pairs.size() - 1; k >= 0; --k) {
        const Pair &pair = from->pairs.at(k);
        m_pairOfBody.insert(ComposeLogBody(pair.english, pair.japanese), k);
        m_pairOfBody.insert(ComposeLogBody(pair.japanese, pair.english), k);
    }
}

std::optional<Pair> PairFinder::find(const LogLine &line) const
{
    // Without a file there is no index, and the pair is worked out from the line alone.
    if (!m_from)
        return PairFromBody(line);
    const auto found = m_pairOfBody.constFind(line.body);
    if (found == m_pairOfBody.cend())
        return std::nullopt;
    return m_from->pairs.at(*found);
}

MissedPairs FindMissedPairs(const QList<RecordInput> &records, const QuestionFile *from)
{
    const PairFinder finder(from);
    MissedPairs missed;
    QList<int> counts;
    QHash<AnsiString, qsizetype> indexOf; // by the pair's own text
    for (const RecordInput &record : records) {
        QList<qsizetype> unmatched; // lines of another test, in a record of several
        for (qsizetype n = 0; n < record.lines.size(); ++n) {
            const auto line = ParseLogLine(record.lines.at(n));
            if (!line || line->outcome == Outcome::Correct)
                continue;
            const std::optional<Pair> found = finder.find(*line);
            if (!found) {
                unmatched.append(n + 1);
                continue;
            }
            const Pair &pair = *found;
            // The line break keeps "ab" with "c" apart from "a" with "bc", which would otherwise
            // make the same key.
            const AnsiString key = pair.english + '\n' + pair.japanese;
            const auto known = indexOf.constFind(key);
            if (known != indexOf.cend()) {
                ++counts[*known];
                continue;
            }
            // The size before the append is the new pair's position; pairs and counts grow
            // together, so one index serves both.
            indexOf.insert(key, missed.pairs.size());
            missed.pairs.append(pair);
            counts.append(1);
        }
        if (!unmatched.isEmpty()) {
            QStringList lines;
            // Names five lines at most, though the count in the note covers them all.
            for (qsizetype line : unmatched.mid(0, 5))
                lines.append(QString::number(line));
            const QString more = unmatched.size() > 5 ? QStringLiteral(", ...") : QString();
            missed.notes.append(
                (unmatched.size() == 1
                     ? QCoreApplication::translate(
                           "pelmar-words", "%1: %2 missed question of another test left out (line %3%4)")
                     : QCoreApplication::translate(
                           "pelmar-words", "%1: %2 missed questions of another test left out (lines %3%4)"))
                    .arg(record.path)
                    .arg(unmatched.size())
                    .arg(lines.join(QStringLiteral(", ")), more));
        }
    }

    QList<qsizetype> order(missed.pairs.size());
    std::iota(order.begin(), order.end(), 0);
    // Sorts positions, not pairs, so that counts can still be looked up. Counts of 1, 3 and 1 give
    // the order 1, 0, 2: ties stay in the order first missed.
    std::stable_sort(order.begin(), order.end(),
                     [&](qsizetype a, qsizetype b) { return counts[a] > counts[b]; });
    QList<Pair> sorted;
    for (qsizetype k : order)
        sorted.append(missed.pairs.at(k));
    missed.pairs = sorted;
    return missed;
}
