#pragma once
// What the two workbook readers share: the zip archive, each part of it read as XML within
// one budget of unpacked bytes, the budgets of what they keep of it, and the sheet they hand
// back, cell by cell. A few kilobytes of XML can describe a sheet of billions of cells: only
// the cells that hold text are kept, and those within a spreadsheet's bounds.

#include "SourceText.h"

#include <QBuffer>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class QuaZip;
class QXmlStreamReader;

// The last cell a spreadsheet has, XFD1048576: nothing a spreadsheet program writes lies beyond.
inline constexpr int LastColumn = 16384;
inline constexpr int LastRow = 1048576;
// What a workbook may unpack to, and what may be kept of it: cells with text (shared strings
// and merged ranges among them) and their characters, far past any word list.
inline constexpr qint64 UnpackedBudget = qint64(64) << 20;
inline constexpr qint64 CellBudget = 1000000;
inline constexpr qint64 CharacterBudget = 16000000;

struct SheetCell
{
    int row;    // from 1
    int column; // from 1
    QString text;
    int span = 1; // columns a merged cell covers
};

struct Sheet
{
    QString name;
    QList<SheetCell> cells; // those with text, top to bottom and left to right once sorted
};

// A cell's reference ("B12") as its column and row, each 0 where it names none and one past
// the last where it names one beyond.
struct CellReference
{
    int column;
    int row;
};
CellReference ReferenceOf(QStringView ref);

class WorkbookArchive
{
public:
    // Raises the library's Exception when the bytes are no zip archive that can be read.
    WorkbookArchive(const QString &path, const QByteArray &bytes);
    ~WorkbookArchive();

    const QString &path() const { return m_path; }
    bool has(const QString &part) const;
    // `read` takes the part's XML as it is unpacked. Raises the library's Exception for a part
    // that is missing, damaged or past the budget.
    void readXml(const QString &part, const std::function<void(QXmlStreamReader &)> &read);
    // What a reader keeps counts against the budgets of cells and characters. Raises the
    // library's Exception past either.
    void keep(qint64 cells, qint64 characters);
    // Raises the library's Exception for a cell with text beyond the last a spreadsheet has.
    void checkBounds(qint64 row, qint64 column, const QString &ref) const;

private:
    QString m_path;
    QByteArray m_bytes;
    QBuffer m_buffer;
    std::unique_ptr<QuaZip> m_zip;
    qint64 m_unpacked = 0;
    qint64 m_cells = 0;
    qint64 m_characters = 0;
};

// On to the next start element wherever it stands, in document order; false at the end.
bool NextElement(QXmlStreamReader &xml);

// Whether the sheet at `index` (from 0) named `name` is the one asked for: its name, or its
// number from 1, or the first when none is asked for.
bool IsSheetWanted(const QString &wanted, int index, const QString &name);
// Raises the library's Exception: the sheet asked for is not among `names`.
[[noreturn]] void RefuseMissingSheet(const QString &path, const QString &wanted, const QStringList &names);

// Whether `a` stands before `b` in the sheet, read row by row.
bool StandsBefore(const SheetCell &a, const SheetCell &b);
// Sorts the cells as they stand in the sheet; of two cells in one place, the one written last
// is kept, as a spreadsheet program reading the file keeps it.
void SortCells(Sheet &sheet);

Sheet ReadXlsxSheet(WorkbookArchive &archive, const QString &wanted);
Sheet ReadOdsSheet(WorkbookArchive &archive, const QString &wanted);
