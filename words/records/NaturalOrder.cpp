/*
 * Compares names with one shared Japanese-locale collator in numeric mode, built on first use, and
 * sorts name lists in that order.
 */
#include "NaturalOrder.h"

#include <QCollator>
#include <algorithm>

namespace {
const QCollator &Collator()
{
    static const QCollator collator = [] {
        QCollator made{QLocale(QLocale::Japanese, QLocale::Japan)};
        made.setNumericMode(true);
        return made;
    }();
    return collator;
}
} // namespace

bool NaturallyBefore(const QString &a, const QString &b)
{
    const int order = Collator().compare(a, b);
    // Without this tie-break, different names the collator ranks equal would count as the same.
    return order != 0 ? order < 0 : a < b;
}

void SortNaturally(QStringList &names)
{
    std::stable_sort(names.begin(), names.end(), NaturallyBefore);
}
