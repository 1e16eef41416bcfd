/*
 * Unpacks a workbook's zip archive from memory, one XML part at a time, within fixed limits on
 * what is unpacked and kept. A reader hands readXml a callback; bytes run from the zip entry
 * through BudgetedPart into an XML stream reader, which the callback steps with NextElement. The
 * callback reports what it stores to keep and where a cell stands to checkBounds. The counts live
 * in the archive object and run on from part to part. The free functions place, order and
 * deduplicate cells and pick the sheet.
 */
#include "WorkbookArchive.h"

#include "Exceptions.h"

#include <QCoreApplication>
#include <QXmlStreamReader>
#include <algorithm>
#include <climits>
#include <quazip.h>
#include <quazipfile.h>

namespace {
// A part as it is unpacked, cut off where the budget ends: the XML is read as it comes, never
// held whole, and the size the archive states may lie.
class BudgetedPart : public QIODevice
{
public:
    BudgetedPart(QuaZipFile &file, qint64 &unpacked) : m_file(file), m_unpacked(unpacked)
    {
        open(QIODevice::ReadOnly);
    }
    bool isSequential() const override { return true; }
    bool over() const { return m_over; }

protected:
    qint64 readData(char *data, qint64 size) override
    {
        const qint64 got = m_file.read(data, size);
        // Counted before it is compared: exactly 64 MiB still passes, one byte more ends the part
        // with an error.
        if (got > 0 && (m_unpacked += got) > UnpackedBudget) {
            m_over = true;
            return -1;
        }
        return got;
    }
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    QuaZipFile &m_file;
    // The archive's own running total, not a count for this part: a part read twice counts twice.
    qint64 &m_unpacked;
    bool m_over = false;
};

[[noreturn]] void RefuseUnpacked(const QString &path)
{
    throw Exception(
        QCoreApplication::translate(
            "pelmar-words", "%1: the workbook unpacks to more than %2 MiB; pelmar-words reads at most %2 MiB")
            .arg(path)
            .arg(UnpackedBudget >> 20));
}

// A reference as the file writes it, cut short: it may be of any length.
QString Shown(const QString &ref)
{
    constexpr qsizetype longest = 24;
    return ref.size() <= longest ? ref : ref.left(longest) + QStringLiteral("…");
}
} // namespace

// The buffer points at the member copy of the bytes and the zip at the buffer, so these members
// must stay declared in this order.
WorkbookArchive::WorkbookArchive(const QString &path, const QByteArray &bytes)
    : m_path(path), m_bytes(bytes), m_buffer(&m_bytes), m_zip(std::make_unique<QuaZip>(&m_buffer))
{
    if (!m_zip->open(QuaZip::mdUnzip))
        throw Exception(QCoreApplication::translate(
                            "pelmar-words",
                            "%1: the file looks like a workbook, but its archive is damaged and cannot "
                            "be opened; open it in the spreadsheet program and save it again")
                            .arg(path));
}

// Defined here because the header only declares QuaZip, and unique_ptr needs the whole type to
// delete it.
WorkbookArchive::~WorkbookArchive() = default;

bool WorkbookArchive::has(const QString &part) const
{
    // Makes the part the archive's current file, though the method is const; readXml relies on
    // this.
    return m_zip->setCurrentFile(part, QuaZip::csInsensitive);
}

void WorkbookArchive::readXml(const QString &part, const std::function<void(QXmlStreamReader &)> &read)
{
    QuaZipFile file(m_zip.get());
    // has() must run first: the file opens whichever entry is current.
    if (!has(part) || !file.open(QIODevice::ReadOnly))
        throw Exception(QCoreApplication::translate(
                            "pelmar-words",
                            "%1: the workbook has no part \"%2\" or it cannot be unpacked; open it in the "
                            "spreadsheet program and save it again")
                            .arg(m_path, part));
    // A few kilobytes can unpack to gigabytes: refused at once by the size the archive states.
    QuaZipFileInfo64 info;
    // With 60 MiB already unpacked, a part stating 5 MiB is refused before any of it is parsed.
    if (m_zip->getCurrentFileInfo(&info) && info.uncompressedSize > quint64(UnpackedBudget - m_unpacked))
        RefuseUnpacked(m_path);
    BudgetedPart unpacked(file, m_unpacked);
    QXmlStreamReader xml(&unpacked);
    read(xml);
    // Asked before the XML error: a part cut off by the budget also looks like broken XML and
    // would be reported as damaged.
    if (unpacked.over())
        RefuseUnpacked(m_path);
    if (xml.hasError() || file.getZipError() != 0)
        throw Exception(
            QCoreApplication::translate("pelmar-words",
                                        "%1: the workbook is damaged (%2 in \"%3\", line %4); open it in the "
                                        "spreadsheet program and save it again")
                .arg(m_path, xml.errorString(), part)
                .arg(xml.lineNumber()));
}

void WorkbookArchive::keep(qint64 cells, qint64 characters)
{
    // Both limits are tested before either total grows, so a refused call changes neither. A
    // shared string counts once in its table and again for each cell that shows it.
    if (cells > CellBudget - m_cells)
        throw Exception(QCoreApplication::translate(
                            "pelmar-words",
                            "%1: the workbook holds more than %L2 cells and texts; pelmar-words reads at "
                            "most %L2: copy the word list to a workbook of its own, or save its sheet as "
                            "\"CSV UTF-8\"")
                            .arg(m_path)
                            .arg(CellBudget));
    if (characters > CharacterBudget - m_characters)
        throw Exception(QCoreApplication::translate(
                            "pelmar-words",
                            "%1: the workbook holds more than %L2 characters; pelmar-words reads at most "
                            "%L2: copy the word list to a workbook of its own, or save its sheet as "
                            "\"CSV UTF-8\"")
                            .arg(m_path)
                            .arg(CharacterBudget));
    m_cells += cells;
    m_characters += characters;
}

void WorkbookArchive::checkBounds(qint64 row, qint64 column, const QString &ref) const
{
    if (row <= LastRow && column <= LastColumn)
        return;
    // A cell without a reference is named from its counted place; the column is capped first so
    // that narrowing to int cannot wrap.
    const QString cell = ref.isEmpty()
                             ? ColumnLetters(int(std::min<qint64>(column, INT_MAX))) + QString::number(row)
                             : Shown(ref);
    throw Exception(QCoreApplication::translate(
                        "pelmar-words",
                        "%1: cell %2 lies beyond XFD1048576, the last cell a spreadsheet has: the workbook "
                        "is damaged; open it in the spreadsheet program and save it again")
                        .arg(m_path, cell));
}

CellReference ReferenceOf(QStringView ref)
{
    // Counted only as far as one past the last: twelve letters would overflow any integer.
    qint64 column = 0;
    qsizetype at = 0;
    // "AB3" gives A = 1, then 1 * 26 + 2 = 28. "XFE" gives 16385, one past the last, and further
    // letters leave it there. Lower-case letters are not taken, so "b12" yields 0 and 0.
    for (; at < ref.size() && ref.at(at) >= u'A' && ref.at(at) <= u'Z'; ++at)
        column = std::min<qint64>(column * 26 + (ref.at(at).unicode() - u'A' + 1), LastColumn + 1);
    qint64 row = 0;
    // isDigit also accepts digits of other scripts, for which subtracting '0' would give nonsense;
    // hence the ASCII test.
    for (; at < ref.size() && ref.at(at).isDigit() && ref.at(at).unicode() < 0x80; ++at)
        row = std::min<qint64>(row * 10 + (ref.at(at).unicode() - u'0'), LastRow + 1);
    return CellReference{int(column), int(row)};
}

// MarkMerged searches the sorted cells with this same order, so sorting and searching must change
// together.
bool StandsBefore(const SheetCell &a, const SheetCell &b)
{
    return a.row != b.row ? a.row < b.row : a.column < b.column;
}

void SortCells(Sheet &sheet)
{
    QList<SheetCell> &cells = sheet.cells;
    // Stable, so cells in one place keep the order of the file and the loop below can let the last
    // one win.
    std::stable_sort(cells.begin(), cells.end(), StandsBefore);
    qsizetype kept = 0;
    for (qsizetype k = 0; k < cells.size(); ++k) {
        // For B2 "x", B2 "y", C2 "z", the second steps back and overwrites the first, leaving "y"
        // and "z". kept never passes k, so no unread cell is overwritten.
        if (kept > 0 && cells.at(kept - 1).row == cells.at(k).row &&
            cells.at(kept - 1).column == cells.at(k).column)
            --kept;
        if (kept != k)
            cells[kept] = std::move(cells[k]);
        ++kept;
    }
    cells.resize(kept);
}

bool IsSheetWanted(const QString &wanted, int index, const QString &name)
{
    if (wanted.isEmpty())
        return index == 0;
    bool number = false;
    const int asked = wanted.toInt(&number);
    // ReadXlsxSheet takes the first sheet that matches, by name or number: among "Verbs", "Nouns"
    // and "2", asking for "2" gives "Nouns".
    return name.compare(wanted, Qt::CaseInsensitive) == 0 || (number && asked == index + 1);
}

void RefuseMissingSheet(const QString &path, const QString &wanted, const QStringList &names)
{
    // Both paths throw, as the noreturn declaration promises; ReadXlsxSheet ends on this call
    // without returning a sheet.
    if (names.isEmpty())
        throw Exception(
            QCoreApplication::translate("pelmar-words", "%1: the workbook has no sheet").arg(path));
    throw Exception(QCoreApplication::translate(
                        "pelmar-words", "%1: --sheet %2: the workbook has no such sheet; its sheets are %3")
                        .arg(path, wanted, names.join(QLatin1String(", "))));
}

bool NextElement(QXmlStreamReader &xml)
{
    while (!xml.atEnd()) {
        const QXmlStreamReader::TokenType token = xml.readNext();
        if (token == QXmlStreamReader::StartElement)
            return true;
        // Broken XML ends the walk just as the end of the document does; readXml tells them apart
        // once the callback returns.
        if (token == QXmlStreamReader::EndDocument || token == QXmlStreamReader::Invalid)
            return false;
    }
    return false;
}
