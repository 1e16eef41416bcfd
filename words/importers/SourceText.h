#pragma once
// Text read from a word list in whatever encoding it came in, kept with where each character stood,
// so that a character the question file cannot hold is named by its line and column.

#include "TextEncoding.h"

#include <QList>
#include <QString>

#include <optional>

struct Place
{
    int line;   // from 1
    int column; // from 1, in characters
};

// "utf-8", "utf-16" or "cp932" as the command line names them.
std::optional<TextEncoding> EncodingNamed(const QString &name);

// Where a row, or a cell with text, begins in the table text made of a workbook's sheet.
struct CellStart
{
    qsizetype at;
    int row;    // from 1
    int column; // from 1
};

// A sheet's column as a spreadsheet names it: "A" for 1, "Z" for 26, "AA" for 27.
QString ColumnLetters(int column);

class SourceText
{
public:
    // Detected unless forced. Raises the library's Exception, naming the file, the line and the
    // byte offset, for bytes that do not read in the encoding.
    SourceText(const QString &file, const QByteArray &bytes, std::optional<TextEncoding> forced = {});
    // A sheet's cells as table text, read as `readAs` says: its places are rows and columns.
    SourceText(const QString &file, QString text, const QString &readAs, QList<CellStart> cells);

    const QString &file() const { return m_file; }
    const QString &text() const { return m_text; }
    const QString &encodingName() const { return m_encodingName; }
    // Cheap for places asked in order along a line (every problem of a long line).
    Place placeOf(qsizetype index) const;
    // "line:column", or a sheet's cell as a spreadsheet names it ("B12").
    QString placeName(qsizetype index) const;

private:
    QString m_file;
    QString m_text;
    QString m_encodingName;
    mutable QList<qsizetype> m_lineStarts; // found at the first place asked: most texts are never asked
    mutable qsizetype m_lastIndex = 0;     // the place last asked for, counted on from there
    mutable Place m_lastPlace{1, 1};
    QList<CellStart> m_cells; // of a sheet, in order; empty cells are the commas between
};

// One side of a pair as read: its text and where its characters stood. A run of characters
// that stood side by side takes one entry, not one per character, and the first run none.
struct Field
{
    QString text;

    // A stretch of the source as it stands, sharing its characters: valid while it lives.
    static Field Sharing(const QString &source, qsizetype from, qsizetype length);
    void append(QStringView piece, qsizetype from);
    void append(QChar c, qsizetype from) { append(QStringView(&c, 1), from); }
    qsizetype originOf(qsizetype index) const;

private:
    struct Run
    {
        qsizetype at;   // in the text
        qsizetype from; // in the source
    };
    qsizetype m_from = 0; // where the first run stood
    QList<Run> m_runs;    // the runs after the first
};

struct SourcePair
{
    Field english;
    Field japanese;
    qsizetype at; // where the row or entry begins in the source text
};
