#pragma once
// Text read from a word list in another encoding, kept with where each character stood, so
// that a character the question file cannot hold is named by its line and column.

#include <QList>
#include <QString>

struct Place
{
    int line;   // from 1
    int column; // from 1, in characters
};

class SourceText
{
public:
    // UTF-8 with or without a byte order mark, or UTF-16 with one. Raises the library's
    // Exception, naming the file and the line, for bytes that are not UTF-8.
    SourceText(const QString &file, const QByteArray &bytes);

    const QString &file() const { return m_file; }
    const QString &text() const { return m_text; }
    Place placeOf(qsizetype index) const;

private:
    QString m_file;
    QString m_text;
    QList<qsizetype> m_lineStarts;
};

// One side of a pair as read: its text and, for each of its characters, where it stood.
struct Field
{
    QString text;
    QList<qsizetype> origin;
};

struct SourcePair
{
    Field english;
    Field japanese;
    qsizetype at; // where the row or entry begins in the source text
};
