#include "FillUp.h"

#include "RecordFile.h"

#include <QHash>
#include <algorithm>

QList<Pair> LeastRecentlySeen(const QList<RecordInput> &records, const QuestionFile &from,
                              const QList<Pair> &missed, qsizetype count)
{
    // A log line is the question as shown, " / ", the correct answer: either order of a pair.
    QHash<AnsiString, qsizetype> pairOfBody;
    for (qsizetype k = from.pairs.size() - 1; k >= 0; --k) {
        const Pair &pair = from.pairs.at(k);
        pairOfBody.insert(ComposeLogBody(pair.english, pair.japanese), k);
        pairOfBody.insert(ComposeLogBody(pair.japanese, pair.english), k);
    }
    // When each pair was last asked, counting lines through the records in the order given.
    QList<qint64> lastSeen(from.pairs.size(), -1);
    qint64 time = 0;
    for (const RecordInput &record : records) {
        for (const AnsiString &text : record.lines) {
            ++time;
            const auto line = ParseLogLine(text);
            if (!line)
                continue;
            if (const auto found = pairOfBody.constFind(line->body); found != pairOfBody.cend())
                lastSeen[*found] = time;
        }
    }
    QList<qsizetype> candidates;
    for (qsizetype k = 0; k < from.pairs.size(); ++k)
        if (!missed.contains(from.pairs.at(k)))
            candidates.append(k);
    std::stable_sort(candidates.begin(), candidates.end(),
                     [&](qsizetype a, qsizetype b) { return lastSeen[a] < lastSeen[b]; });
    QList<Pair> chosen;
    for (qsizetype k : candidates) {
        if (chosen.size() == count)
            break;
        if (!chosen.contains(from.pairs.at(k)))
            chosen.append(from.pairs.at(k));
    }
    return chosen;
}
