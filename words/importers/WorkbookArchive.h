#pragma once
// What the two workbook readers share: the zip archive, each part of it read as XML within
// one budget of unpacked bytes, and the sheet they hand back, cell by cell.

#include "SourceText.h"

#include <QBuffer>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class QuaZip;
class QXmlStreamReader;

struct SheetCell
{
    int column; // from 1
    QString text;
    int span = 1; // columns a merged cell covers
};

struct SheetRow
{
    int number;             // from 1
    QList<SheetCell> cells; // non-empty ones, left to right
};

struct Sheet
{
    QString name;
    QList<SheetRow> rows; // those with a cell, top to bottom
};

class WorkbookArchive
{
public:
    // Raises the library's Exception when the bytes are no zip archive that can be read.
    WorkbookArchive(const QString &path, const QByteArray &bytes, qint64 budget);
    ~WorkbookArchive();

    const QString &path() const { return m_path; }
    bool has(const QString &part) const;
    // `read` takes the part's XML as it is unpacked. Raises the library's Exception for a part
    // that is missing, damaged or past the budget.
    void readXml(const QString &part, const std::function<void(QXmlStreamReader &)> &read);
    // Unpacked text counts against the same budget once it is made into cells.
    void spend(qint64 characters);

private:
    QString m_path;
    QByteArray m_bytes;
    QBuffer m_buffer;
    std::unique_ptr<QuaZip> m_zip;
    qint64 m_left;
    qint64 m_budget;
};

// On to the next start element wherever it stands, in document order; false at the end.
bool NextElement(QXmlStreamReader &xml);

// Whether the sheet at `index` (from 0) named `name` is the one asked for: its name, or its
// number from 1, or the first when none is asked for.
bool IsSheetWanted(const QString &wanted, int index, const QString &name);
// Raises the library's Exception: the sheet asked for is not among `names`.
[[noreturn]] void RefuseMissingSheet(const QString &path, const QString &wanted, const QStringList &names);

Sheet ReadXlsxSheet(WorkbookArchive &archive, const QString &wanted);
Sheet ReadOdsSheet(WorkbookArchive &archive, const QString &wanted);
