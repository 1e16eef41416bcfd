#pragma once
// Word lists of the KDE vocabulary trainers: KVTML 2.0, one entry per word with a
// translation per language, each translation naming its identifier (id, name, locale).

#include "SourceText.h"

#include <QList>
#include <QString>
#include <functional>

// Hands the title to `titled` as it is read, and each entry's two translations to `take` as the
// entry ends, once the identifiers are known (entries before them are held until then), so
// that a long list is never held whole.
void ReadKvtml(const SourceText &source, const QString &english, const QString &japanese,
               const std::function<void(const QString &)> &titled,
               const std::function<void(const SourcePair &)> &take);

// The whole list at once, for a caller that wants it so (the fuzzer compares it whole).
struct KvtmlList
{
    QString title;
    QList<SourcePair> pairs;
};
KvtmlList ReadKvtml(const SourceText &source, const QString &english, const QString &japanese);
