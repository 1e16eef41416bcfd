#pragma once
// Anki's "Notes in Plain Text" export: the "#key:value" lines at its top say how the rows are
// written (separator, whether fields hold HTML, which columns are not fields), and a field
// may hold HTML. A list without those lines (Quizlet's "term TAB definition") reads as before.

#include "SourceText.h"

#include <QList>
#include <QStringList>
#include <optional>

struct AnkiHeader
{
    qsizetype rowsStart = 0; // where the first row begins in the text
    std::optional<QChar> separator;
    bool html = false;
    QStringList columns;         // the names of "#columns:", if given
    QList<int> notAFieldColumns; // from 1: tags, guid, note type and deck columns
};

AnkiHeader ReadAnkiHeader(const QString &text);

// A field's HTML as the text a learner sees: tags dropped, a line or block break as one blank,
// entities decoded, runs of blanks made one, the ends trimmed. Each character keeps the place
// where it stood.
Field PlainTextOfHtml(const Field &html);
