#include "Workbook.h"

#include "Exceptions.h"
#include "FileChecks.h"
#include "WorkbookArchive.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QXmlStreamReader>
#include <quazip.h>
#include <quazipfile.h>

namespace {
// A spreadsheet saved with a password keeps its manifest in the clear, and says there how
// each part is encrypted.
bool IsEncrypted(QuaZip &zip)
{
    if (!zip.setCurrentFile(QStringLiteral("META-INF/manifest.xml"), QuaZip::csInsensitive))
        return false;
    QuaZipFile manifest(&zip);
    if (!manifest.open(QIODevice::ReadOnly))
        return false;
    return manifest.read(qint64(1) << 20).contains("encryption-data");
}

WorkbookKind ArchiveKind(const QByteArray &bytes)
{
    QByteArray copy = bytes; // shared, not copied: the buffer only reads it
    QBuffer buffer(&copy);
    QuaZip zip(&buffer);
    // Cut short, an archive has lost its directory, which comes last.
    if (!zip.open(QuaZip::mdUnzip))
        return WorkbookKind::CutArchive;
    const auto has = [&](const char *part) {
        return zip.setCurrentFile(QLatin1String(part), QuaZip::csInsensitive);
    };
    if (has("xl/workbook.xml"))
        return WorkbookKind::Xlsx;
    if (has("xl/workbook.bin"))
        return WorkbookKind::Xlsb;
    if (has("content.xml") && bytes.contains("application/vnd.oasis.opendocument.spreadsheet"))
        return IsEncrypted(zip) ? WorkbookKind::LockedOds : WorkbookKind::Ods;
    if (has("collection.anki2") || has("collection.anki21"))
        return WorkbookKind::AnkiPackage;
    for (const QString &part : zip.getFileNameList())
        if (part.startsWith(QLatin1String("Index/")) && part.endsWith(QLatin1String(".iwa")))
            return WorkbookKind::Numbers;
    return WorkbookKind::OtherArchive;
}

// Why a workbook of this kind is not read, and what to do; empty for those that are.
QString WhyNotRead(WorkbookKind kind)
{
    switch (kind) {
    case WorkbookKind::Xls:
        return QCoreApplication::translate(
            "pelmar-words",
            "an Excel 97-2003 workbook (.xls) or a workbook locked with a password, which "
            "pelmar-words cannot read; open it in Excel and save it as \"CSV UTF-8\" (or as an Excel "
            "workbook, .xlsx, without a password)");
    case WorkbookKind::Xlsb:
        return QCoreApplication::translate(
            "pelmar-words", "an Excel binary workbook (.xlsb), which pelmar-words cannot read; open it in "
                            "Excel and save it as \"CSV UTF-8\" (or as an Excel workbook, .xlsx)");
    case WorkbookKind::Numbers:
        return QCoreApplication::translate(
            "pelmar-words", "a Numbers spreadsheet, which pelmar-words cannot read; in Numbers choose "
                            "File > Export To > CSV (or Excel) and use that file");
    case WorkbookKind::AnkiPackage:
        return QCoreApplication::translate(
            "pelmar-words", "an Anki deck package (.apkg), which pelmar-words cannot read; in Anki export "
                            "the deck as \"Notes in Plain Text\" and use that file");
    case WorkbookKind::LockedOds:
        return QCoreApplication::translate(
            "pelmar-words", "an OpenDocument spreadsheet locked with a password, which pelmar-words "
                            "cannot read; open it in LibreOffice and save it without a password (or as "
                            "\"CSV UTF-8\")");
    case WorkbookKind::CutArchive:
        return QCoreApplication::translate(
            "pelmar-words", "a zip archive that is cut short or damaged, such as a workbook copied only in "
                            "part; copy it again, or open it in the spreadsheet program and save it again");
    case WorkbookKind::OtherArchive:
        return QCoreApplication::translate(
            "pelmar-words", "a zip archive, not a word list; unpack it and use the word list inside");
    case WorkbookKind::None:
    case WorkbookKind::Xlsx:
    case WorkbookKind::Ods:
        break;
    }
    return {};
}

bool IsQuoted(const QString &cell)
{
    return cell.startsWith(u'#') || cell.contains(u',') || cell.contains(u'"') || cell.contains(u'\n') ||
           cell.contains(u'\r') || cell.contains(u'\t');
}

// A cell as a CSV field: quoted when it holds what would end it, or when its first character
// could be taken for the start of an export's header line.
void AppendField(QString &text, const QString &cell)
{
    if (!IsQuoted(cell)) {
        text += cell;
        return;
    }
    text += u'"';
    text += QString(cell).replace(u'"', QLatin1String("\"\""));
    text += u'"';
}

qsizetype FieldLength(const QString &cell)
{
    return IsQuoted(cell) ? cell.size() + 2 + cell.count(u'"') : cell.size();
}

struct Table
{
    QString text;
    QList<CellStart> cells; // where each row begins and each cell with text
    QStringList headings;   // the rows left out, by number
};

// Each row of the sorted cells as the span [from, to), top to bottom.
template <typename Take> void ForEachRow(const QList<SheetCell> &cells, Take take)
{
    for (qsizetype from = 0, to = 0; from < cells.size(); from = to) {
        while (to < cells.size() && cells.at(to).row == cells.at(from).row)
            ++to;
        take(from, to);
    }
}

// A row whose every cell spans several columns is a heading over the table, not a pair.
bool IsHeading(const QList<SheetCell> &cells, qsizetype from, qsizetype to)
{
    return std::all_of(cells.cbegin() + from, cells.cbegin() + to,
                       [](const SheetCell &cell) { return cell.span > 1; });
}

// The empty cells of a row before its last are fields of their own in the text, each a comma:
// their characters are counted before any is written.
Table TableOf(const Sheet &sheet, const QString &path)
{
    const QList<SheetCell> &cells = sheet.cells;
    Table table;
    qint64 length = 0;
    ForEachRow(cells, [&](qsizetype from, qsizetype to) {
        if (IsHeading(cells, from, to))
            return;
        const SheetCell &last = cells.at(to - 1);
        length += last.column; // the commas and the line's end
        for (qsizetype k = from; k < to; ++k)
            length += FieldLength(cells.at(k).text);
        if (length > CharacterBudget)
            throw Exception(
                QCoreApplication::translate(
                    "pelmar-words",
                    "%1: the sheet takes more than %L2 characters as a table, its empty cells "
                    "counted (row %3 reaches column %4); pelmar-words reads at most %L2: delete what "
                    "stands beside or below the word list, or copy the list to a sheet of its "
                    "own")
                    .arg(path)
                    .arg(CharacterBudget)
                    .arg(last.row)
                    .arg(ColumnLetters(last.column)));
    });
    table.text.reserve(qsizetype(length));
    ForEachRow(cells, [&](qsizetype from, qsizetype to) {
        const int row = cells.at(from).row;
        if (IsHeading(cells, from, to)) {
            table.headings.append(QString::number(row));
            return;
        }
        table.cells.append(CellStart{table.text.size(), row, 1});
        int column = 1;
        for (qsizetype k = from; k < to; ++k) {
            const SheetCell &cell = cells.at(k);
            if (cell.column > column) {
                table.text += QString(cell.column - column, u',');
                column = cell.column;
                table.cells.append(CellStart{table.text.size(), row, column});
            }
            AppendField(table.text, cell.text);
        }
        table.text += u'\n';
    });
    return table;
}
} // namespace

WorkbookKind WorkbookKindOf(const QByteArray &bytes)
{
    // Other Office files share the container; a workbook's names its stream, in UTF-16.
    if (bytes.startsWith(QByteArrayView("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8)))
        return bytes.contains(QByteArrayView("W\0o\0r\0k\0b\0o\0o\0k\0", 16)) ||
                       bytes.contains(QByteArrayView("B\0o\0o\0k\0", 8)) ||
                       bytes.contains(QByteArrayView("E\0n\0c\0r\0y\0p\0t\0e\0d\0", 18))
                   ? WorkbookKind::Xls
                   : WorkbookKind::None;
    if (bytes.startsWith("PK\x03\x04"))
        return ArchiveKind(bytes);
    return WorkbookKind::None;
}

QString WorkbookAdvice(const QString &path, WorkbookKind kind)
{
    if (kind == WorkbookKind::Xlsx || kind == WorkbookKind::Ods)
        return QCoreApplication::translate(
                   "pelmar-words",
                   "a workbook, a word list rather than a question file; \"pelmar-words make %1 -o "
                   "NEW.dat\" makes a question file of it")
            .arg(path);
    return WhyNotRead(kind);
}

SourceText ReadWorkbook(const QString &path, const QByteArray &bytes, const QString &sheet)
{
    const WorkbookKind kind = WorkbookKindOf(bytes);
    if (kind != WorkbookKind::Xlsx && kind != WorkbookKind::Ods)
        throw Exception(QStringLiteral("%1: %2").arg(path, WhyNotRead(kind)));
    WorkbookArchive archive(path, bytes);
    const Sheet read =
        kind == WorkbookKind::Xlsx ? ReadXlsxSheet(archive, sheet) : ReadOdsSheet(archive, sheet);
    Table table = TableOf(read, path);
    QString readAs =
        (kind == WorkbookKind::Xlsx
             ? QCoreApplication::translate("pelmar-words", "the sheet \"%1\" of an Excel workbook")
             : QCoreApplication::translate("pelmar-words", "the sheet \"%1\" of an OpenDocument spreadsheet"))
            .arg(read.name);
    if (!table.headings.isEmpty())
        readAs +=
            QCoreApplication::translate("pelmar-words", " (row %1 left out: a heading across merged cells)")
                .arg(table.headings.join(QLatin1String(", ")));
    return SourceText(path, std::move(table.text), readAs, std::move(table.cells));
}

QStringList WorkbookSheetNames(const QString &path, const QByteArray &bytes)
{
    const WorkbookKind kind = WorkbookKindOf(bytes);
    if (kind != WorkbookKind::Xlsx && kind != WorkbookKind::Ods)
        throw Exception(QStringLiteral("%1: %2").arg(path, WhyNotRead(kind)));
    WorkbookArchive archive(path, bytes);
    QStringList names;
    const bool xlsx = kind == WorkbookKind::Xlsx;
    archive.readXml(xlsx ? QStringLiteral("xl/workbook.xml") : QStringLiteral("content.xml"),
                    [&](QXmlStreamReader &xml) {
                        while (NextElement(xml)) {
                            if (xlsx && xml.name() == u"sheet") {
                                names.append(xml.attributes().value(QLatin1String("name")).toString());
                            } else if (!xlsx && xml.name() == u"table" &&
                                       xml.namespaceUri().contains(u"opendocument:xmlns:table")) {
                                names.append(xml.attributes()
                                                 .value(xml.namespaceUri().toString(), QLatin1String("name"))
                                                 .toString());
                                xml.skipCurrentElement();
                            }
                        }
                    });
    return names;
}
