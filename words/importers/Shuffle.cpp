#include "Shuffle.h"

#include <QHash>
#include <random>
#include <set>

namespace {
// Fisher-Yates on std::mt19937, whose numbers the standard fixes (its distributions it does
// not), so a seed gives one order everywhere.
QList<qsizetype> DrawOrder(qsizetype size, quint32 seed)
{
    std::mt19937 generator(seed);
    QList<qsizetype> order(size);
    for (qsizetype k = 0; k < size; ++k)
        order[k] = k;
    for (qsizetype k = size - 1; k > 0; --k) {
        const auto bound = std::uint64_t(k) + 1;
        const auto limit = (std::uint64_t(1) << 32) / bound * bound;
        std::uint64_t draw;
        do
            draw = generator();
        while (draw >= limit);
        std::swap(order[k], order[qsizetype(draw % bound)]);
    }
    return order;
}
} // namespace

ShuffledPairs ShufflePairs(const QList<Pair> &pairs, quint32 seed)
{
    const QList<qsizetype> order = DrawOrder(pairs.size(), seed);
    // The pairs of each meaning, in drawn order.
    QHash<AnsiString, qsizetype> groupOf;
    QList<QList<qsizetype>> groups;
    for (qsizetype index : order) {
        const AnsiString &meaning = pairs.at(index).japanese;
        if (!groupOf.contains(meaning)) {
            groupOf.insert(meaning, groups.size());
            groups.append(QList<qsizetype>());
        }
        groups[groupOf.value(meaning)].append(index);
    }
    // Next comes the meaning with the most pairs left (that is what lets a list with repeated
    // meanings be spread out), among equals the one drawn first; a meaning among the last three
    // placed waits.
    struct Candidate
    {
        qsizetype left;
        qsizetype drawn; // where its next pair stands in the drawn order
        qsizetype group;
        bool operator<(const Candidate &other) const
        {
            return left != other.left ? left > other.left : drawn < other.drawn;
        }
    };
    QList<qsizetype> drawnAt(pairs.size());
    for (qsizetype k = 0; k < order.size(); ++k)
        drawnAt[order.at(k)] = k;
    std::set<Candidate> candidates;
    for (qsizetype g = 0; g < groups.size(); ++g)
        candidates.insert({groups.at(g).size(), drawnAt[groups.at(g).first()], g});
    QList<qsizetype> next(groups.size(), 0);

    ShuffledPairs result;
    QList<qsizetype> placedGroups;
    while (!candidates.empty()) {
        const auto recent = [&](qsizetype group) {
            for (qsizetype k = std::max<qsizetype>(0, placedGroups.size() - 3); k < placedGroups.size(); ++k)
                if (placedGroups.at(k) == group)
                    return true;
            return false;
        };
        auto chosen = candidates.begin();
        while (chosen != candidates.end() && recent(chosen->group))
            ++chosen;
        if (chosen == candidates.end()) {
            chosen = candidates.begin();
            ++result.stillNear;
        }
        const Candidate taken = *chosen;
        candidates.erase(chosen);
        const QList<qsizetype> &members = groups.at(taken.group);
        result.pairs.append(pairs.at(members.at(next[taken.group]++)));
        placedGroups.append(taken.group);
        if (next[taken.group] < members.size())
            candidates.insert({taken.left - 1, drawnAt[members.at(next[taken.group])], taken.group});
    }
    return result;
}
