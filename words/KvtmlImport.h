#pragma once
// Word lists of the KDE vocabulary trainers: KVTML 2.0, one entry per word with a
// translation per language, each translation naming its identifier (id, name, locale).

#include "SourceText.h"

#include <QList>
#include <QString>

struct KvtmlList
{
    QString title;
    QList<SourcePair> pairs;
};

// english and japanese name an identifier by its id, its locale or its name. Raises the
// library's Exception, naming the file and line, for XML errors, a file that is not
// KVTML 2.0 and an identifier the file does not have.
KvtmlList ReadKvtml(const SourceText &source, const QString &english, const QString &japanese);
