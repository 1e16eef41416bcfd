/*
 * Reports what add() gathered: the kept messages in the order found, then a line for each kind
 * that occurred, with its full count. That count is the only trace of problems past the kept
 * hundred.
 */
#include "Problems.h"

#include <QCoreApplication>

#include <numeric>

qint64 Problems::count() const
{
    return std::accumulate(m_counts.begin(), m_counts.end(), qint64(0));
}

void Problems::print(QTextStream &out) const
{
    for (const QString &problem : m_kept)
        out << problem << '\n';
    // Each kind counted once, with what clears it: a list of hundreds says nothing by itself.
    static const char *const kinds[] = {
        QT_TRANSLATE_NOOP("pelmar-words",
                          "no Shift-JIS form for the character: --replace writes '?' for each"),
        QT_TRANSLATE_NOOP("pelmar-words", "an empty side: fill each in, or delete its row"),
        QT_TRANSLATE_NOOP("pelmar-words", "a line break inside a field: --replace writes a blank for each"),
        QT_TRANSLATE_NOOP("pelmar-words", "too few pairs: the quiz needs at least four")};
    out << QCoreApplication::translate("pelmar-words", "nothing written; the problems by kind:") << '\n';
    // The kind indexes both m_counts and kinds, so the texts must stand in the enum's order, one
    // for each kind before KindCount.
    for (int kind = 0; kind < KindCount; ++kind) {
        if (m_counts[kind] == 0)
            continue;
        out << QString::number(m_counts[kind]).rightJustified(8) << "  "
            << QCoreApplication::translate("pelmar-words", kinds[kind]);
        // With 250 of a kind the note says the first 100 are above; exactly 100 are all listed and
        // get none.
        if (m_counts[kind] > KeptPerKind)
            out << ' '
                << QCoreApplication::translate("pelmar-words", "(the first %1 listed above)")
                       .arg(KeptPerKind);
        out << '\n';
    }
}
