#pragma once
// Text read from a word list in whatever encoding it came in, kept with where each character stood,
// so that a character the question file cannot hold is named by its line and column.

#include <QList>
#include <QString>
#include <QStringConverter>
#include <optional>

struct Place
{
    int line;   // from 1
    int column; // from 1, in characters
};

enum class TextEncoding { Utf8, Utf16, Cp932 };

// "utf-8", "utf-16" or "cp932" as the command line names them.
std::optional<TextEncoding> EncodingNamed(const QString &name);

// What a file's bytes are, as the input is read: a byte order mark; else strict UTF-8; else strict
// code page 932. Empty when they are none of them.
struct DetectedEncoding
{
    TextEncoding encoding;
    QStringConverter::Encoding utf; // which UTF, for the two Unicode encodings
    bool byteOrderMark;
    QString name() const; // "UTF-8", "UTF-16LE", "Shift-JIS (code page 932)", ...
};
std::optional<DetectedEncoding> DetectEncoding(const QByteArray &bytes);

class SourceText
{
public:
    // Detected unless forced. Raises the library's Exception, naming the file, the line and the
    // byte offset, for bytes that do not read in the encoding.
    SourceText(const QString &file, const QByteArray &bytes, std::optional<TextEncoding> forced = {});

    const QString &file() const { return m_file; }
    const QString &text() const { return m_text; }
    const QString &encodingName() const { return m_encodingName; }
    Place placeOf(qsizetype index) const;

private:
    QString m_file;
    QString m_text;
    QString m_encodingName;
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
