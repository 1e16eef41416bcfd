#pragma once
// Names as a person orders them: the digits in a name read as a number, so "Unit 2" comes
// before "Unit 10" and 第2課 before 第10課, full-width digits as well as ASCII ones.

#include <QStringList>

// True when a goes before b; names the collator holds equal keep their code point order.
bool NaturallyBefore(const QString &a, const QString &b);
void SortNaturally(QStringList &names);
