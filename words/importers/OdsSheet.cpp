// One sheet of an OpenDocument spreadsheet: every sheet is a table in content.xml, and each
// cell holds the text the spreadsheet shows as paragraphs. Runs of like rows and cells are
// written once with a count, which is how the sheet's endless empty rows take no room.

#include "WorkbookArchive.h"

#include <QXmlStreamReader>
#include <optional>

namespace {
constexpr QStringView TableSpace = u"urn:oasis:names:tc:opendocument:xmlns:table:1.0";
constexpr QStringView TextSpace = u"urn:oasis:names:tc:opendocument:xmlns:text:1.0";
// Runs are counted as far as past the sheet's last cell, and no farther.
constexpr qint64 Farthest = qint64(1) << 24;

bool Is(const QXmlStreamReader &xml, QStringView space, QStringView name)
{
    return xml.namespaceUri() == space && xml.name() == name;
}

qint64 Count(const QXmlStreamReader &xml, const char *attribute)
{
    return std::clamp<qint64>(
        xml.attributes().value(TableSpace.toString(), QLatin1String(attribute)).toLongLong(), 1, Farthest);
}

// The cell's paragraphs, one line each, with its spaces, tabs and breaks; a comment on the
// cell and a picture in it are not its text.
QString CellText(QXmlStreamReader &xml, WorkbookArchive &archive)
{
    QString text;
    bool paragraph = false;
    for (int depth = 1; depth > 0 && !xml.atEnd();) {
        xml.readNext();
        if (xml.isCharacters() && depth > 1) {
            text += xml.text();
        } else if (xml.isEndElement()) {
            --depth;
        } else if (xml.isStartElement()) {
            if (xml.namespaceUri() != TextSpace && xml.namespaceUri() != TableSpace) {
                xml.skipCurrentElement();
                continue;
            }
            if (Is(xml, TextSpace, u"p") || Is(xml, TextSpace, u"h")) {
                if (std::exchange(paragraph, true))
                    text += u'\n';
            } else if (Is(xml, TextSpace, u"s")) {
                const qint64 spaces = std::max<qint64>(
                    1, xml.attributes().value(TextSpace.toString(), QLatin1String("c")).toLongLong());
                archive.keep(0, spaces);
                text += QString(spaces, u' ');
            } else if (Is(xml, TextSpace, u"tab")) {
                text += u'\t';
            } else if (Is(xml, TextSpace, u"line-break")) {
                text += u'\n';
            }
            ++depth;
        }
    }
    return text;
}

// The cells with text of the row numbered `row`, each run of like cells taken cell by cell.
QList<SheetCell> RowCells(QXmlStreamReader &xml, WorkbookArchive &archive, qint64 row)
{
    QList<SheetCell> cells;
    qint64 column = 0;
    while (xml.readNextStartElement()) {
        if (!Is(xml, TableSpace, u"table-cell") && !Is(xml, TableSpace, u"covered-table-cell")) {
            xml.skipCurrentElement();
            continue;
        }
        const qint64 repeated = Count(xml, "number-columns-repeated");
        const int span = int(Count(xml, "number-columns-spanned"));
        const QString text = CellText(xml, archive);
        if (!text.isEmpty()) {
            archive.checkBounds(row, column + repeated, {});
            archive.keep(repeated, repeated * text.size());
            for (qint64 k = 1; k <= repeated; ++k)
                cells.append(SheetCell{int(row), int(column + k), text, span});
        }
        column = std::min(column + repeated, Farthest);
    }
    return cells;
}

// The rows of the table the reader stands at, header rows and grouped rows among them.
void ReadRows(QXmlStreamReader &xml, WorkbookArchive &archive, Sheet &sheet)
{
    qint64 row = 0;
    for (int depth = 1; depth > 0 && !xml.atEnd();) {
        xml.readNext();
        if (xml.isEndElement()) {
            --depth;
        } else if (xml.isStartElement() && Is(xml, TableSpace, u"table-row")) {
            const qint64 repeated = Count(xml, "number-rows-repeated");
            const QList<SheetCell> cells = RowCells(xml, archive, row + 1);
            if (!cells.isEmpty()) {
                archive.checkBounds(row + repeated, cells.constLast().column, {});
                qint64 characters = 0;
                for (const SheetCell &cell : cells)
                    characters += cell.text.size();
                archive.keep((repeated - 1) * cells.size(), (repeated - 1) * characters);
                for (qint64 k = 0; k < repeated; ++k)
                    for (const SheetCell &cell : cells)
                        sheet.cells.append(SheetCell{int(row + k + 1), cell.column, cell.text, cell.span});
            }
            row = std::min(row + repeated, Farthest);
        } else if (xml.isStartElement() && xml.namespaceUri() != TableSpace) {
            xml.skipCurrentElement(); // shapes, forms: not the sheet's cells
        } else if (xml.isStartElement()) {
            ++depth;
        }
    }
}
} // namespace

Sheet ReadOdsSheet(WorkbookArchive &archive, const QString &wanted)
{
    QStringList names;
    std::optional<Sheet> found;
    archive.readXml(QStringLiteral("content.xml"), [&](QXmlStreamReader &xml) {
        while (!found && NextElement(xml)) {
            if (!Is(xml, TableSpace, u"table"))
                continue;
            names.append(xml.attributes().value(TableSpace.toString(), QLatin1String("name")).toString());
            if (!IsSheetWanted(wanted, int(names.size()) - 1, names.last())) {
                xml.skipCurrentElement();
                continue;
            }
            found = Sheet{names.last(), {}};
            ReadRows(xml, archive, *found);
            SortCells(*found);
        }
    });
    if (!found)
        RefuseMissingSheet(archive.path(), wanted, names);
    return *found;
}
