#include "Workbook.h"

#include "FileChecks.h"
#include "Exceptions.h"
#include "WorkbookArchive.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QXmlStreamReader>
#include <quazip.h>

namespace {
WorkbookKind ArchiveKind(const QByteArray &bytes)
{
    QByteArray copy = bytes; // shared, not copied: the buffer only reads it
    QBuffer buffer(&copy);
    QuaZip zip(&buffer);
    // A workbook cut short has lost its archive's directory, but not the names of its first parts.
    if (!zip.open(QuaZip::mdUnzip))
        return bytes.contains("xl/") ? WorkbookKind::Xlsx
               : bytes.contains("application/vnd.oasis.opendocument.spreadsheet")
                   ? WorkbookKind::Ods
                   : WorkbookKind::OtherArchive;
    const auto has = [&](const char *part) {
        return zip.setCurrentFile(QLatin1String(part), QuaZip::csInsensitive);
    };
    if (has("xl/workbook.xml"))
        return WorkbookKind::Xlsx;
    if (has("xl/workbook.bin"))
        return WorkbookKind::Xlsb;
    if (has("content.xml") && bytes.contains("application/vnd.oasis.opendocument.spreadsheet"))
        return WorkbookKind::Ods;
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

// A cell as a CSV field: quoted when it holds what would end it, or when its first character
// could be taken for the start of an export's header line.
void AppendField(QString &text, const QString &cell)
{
    const bool quoted = cell.startsWith(u'#') || cell.contains(u',') || cell.contains(u'"') ||
                        cell.contains(u'\n') || cell.contains(u'\r') || cell.contains(u'\t');
    if (!quoted) {
        text += cell;
        return;
    }
    text += u'"';
    text += QString(cell).replace(u'"', QLatin1String("\"\""));
    text += u'"';
}

// A row whose every cell spans several columns is a heading over the table, not a pair.
bool IsHeading(const SheetRow &row)
{
    return std::all_of(row.cells.cbegin(), row.cells.cend(),
                       [](const SheetCell &cell) { return cell.span > 1; });
}

struct Table
{
    QString text;
    QList<CellStart> cells;
    QStringList headings; // the rows left out, by number
};

Table TableOf(const Sheet &sheet)
{
    Table table;
    for (const SheetRow &row : sheet.rows) {
        if (IsHeading(row)) {
            table.headings.append(QString::number(row.number));
            continue;
        }
        qsizetype next = 0;
        for (int column = 1; column <= row.cells.constLast().column; ++column) {
            if (column > 1)
                table.text += u',';
            table.cells.append(CellStart{table.text.size(), row.number, column});
            if (row.cells.at(next).column == column)
                AppendField(table.text, row.cells.at(next++).text);
        }
        table.text += u'\n';
    }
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
    WorkbookArchive archive(path, bytes, InputLimit);
    const Sheet read =
        kind == WorkbookKind::Xlsx ? ReadXlsxSheet(archive, sheet) : ReadOdsSheet(archive, sheet);
    Table table = TableOf(read);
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
    WorkbookArchive archive(path, bytes, InputLimit);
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
