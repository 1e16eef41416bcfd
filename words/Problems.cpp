/*
 * Sums the per-kind problem counts, and prints the kept messages followed by a tally of those
 * counted but not kept.
 */
#include "Problems.h"

#include <numeric>

qint64 Problems::count() const
{
    return std::accumulate(m_counts.begin(), m_counts.end(), qint64(0));
}

void Problems::print(QTextStream &out) const
{
    for (const QString &problem : m_kept)
        out << problem << '\n';
    static const char *const kinds[] = {"characters with no Shift-JIS form", "empty sides",
                                        "line breaks inside fields", "problems"};
    // A kind with exactly KeptPerKind problems gets no tally line, since all of them were printed
    // above.
    for (int kind = 0; kind < KindCount; ++kind)
        if (m_counts[kind] > KeptPerKind)
            out << "... and " << m_counts[kind] - KeptPerKind << " more " << kinds[kind] << "; the first "
                << KeptPerKind << " are listed\n";
}
