// One sheet of an Excel workbook (Office Open XML): the workbook part names the sheets, its
// relationships say which part holds each, the shared strings hold most text, and the sheet's
// cells point into them or carry their text or number themselves.

#include "WorkbookArchive.h"

#include "Exceptions.h"

#include <QCoreApplication>
#include <QDir>
#include <QHash>
#include <QXmlStreamReader>
#include <algorithm>
#include <cmath>

namespace {
struct SheetPart
{
    QString name;
    QString part;
};

struct Parts
{
    QList<SheetPart> sheets;
    QString sharedStrings;
};

// A target is relative to the folder of the workbook part, or absolute from the archive's root.
QString PartPath(const QString &target)
{
    return target.startsWith(u'/') ? target.mid(1) : QDir::cleanPath(QStringLiteral("xl/") + target);
}

Parts FindParts(WorkbookArchive &archive)
{
    QHash<QString, QString> targets;
    Parts parts;
    archive.readXml(QStringLiteral("xl/_rels/workbook.xml.rels"), [&](QXmlStreamReader &xml) {
        while (NextElement(xml)) {
            if (xml.name() != u"Relationship")
                continue;
            const QString part = PartPath(xml.attributes().value(QLatin1String("Target")).toString());
            const QString id = xml.attributes().value(QLatin1String("Id")).toString();
            archive.keep(1, id.size() + part.size());
            targets.insert(id, part);
            if (xml.attributes().value(QLatin1String("Type")).endsWith(u"/sharedStrings"))
                parts.sharedStrings = part;
        }
    });
    archive.readXml(QStringLiteral("xl/workbook.xml"), [&](QXmlStreamReader &xml) {
        while (NextElement(xml)) {
            if (xml.name() != u"sheet")
                continue;
            QString id;
            for (const QXmlStreamAttribute &attribute : xml.attributes())
                if (attribute.name() == u"id" && !attribute.namespaceUri().isEmpty())
                    id = attribute.value().toString();
            const QString name = xml.attributes().value(QLatin1String("name")).toString();
            archive.keep(1, name.size());
            parts.sheets.append(SheetPart{name, targets.value(id)});
        }
    });
    return parts;
}

// Excel writes a character XML cannot carry as "_xHHHH_", and a literal "_x" as "_x005F_x".
QString Unescaped(const QString &text)
{
    if (!text.contains(QLatin1String("_x")))
        return text;
    QString plain;
    for (qsizetype i = 0; i < text.size(); ++i) {
        bool hex = false;
        const ushort code = i + 7 <= text.size() && text.at(i + 6) == u'_' &&
                                    QStringView(text).sliced(i, 2) == QLatin1String("_x")
                                ? QStringView(text).sliced(i + 2, 4).toUShort(&hex, 16)
                                : 0;
        if (hex) {
            plain += QChar(code);
            i += 6;
        } else {
            plain += text.at(i);
        }
    }
    return plain;
}

// The text of a string item: its runs, without the phonetic guide (furigana) Japanese Excel adds.
QString ItemText(QXmlStreamReader &xml)
{
    QString text;
    int depth = 1;
    int phonetic = 0;
    while (depth > 0 && !xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            if (xml.name() == u"rPh")
                ++phonetic;
            if (xml.name() == u"t" && phonetic == 0) {
                text += xml.readElementText();
                continue;
            }
            ++depth;
        } else if (xml.isEndElement()) {
            --depth;
            if (xml.name() == u"rPh")
                --phonetic;
        }
    }
    return Unescaped(text);
}

QStringList ReadSharedStrings(WorkbookArchive &archive, const QString &part)
{
    QStringList strings;
    if (part.isEmpty() || !archive.has(part))
        return strings;
    archive.readXml(part, [&](QXmlStreamReader &xml) {
        while (NextElement(xml))
            if (xml.name() == u"si") {
                const QString text = ItemText(xml);
                archive.keep(1, text.size());
                strings.append(text);
            }
    });
    return strings;
}

// What a spreadsheet shows for a number in the General format: a whole number without a
// decimal point, others to fifteen significant digits.
QString NumberText(const QString &value)
{
    bool ok = false;
    const double number = value.toDouble(&ok);
    if (!ok)
        return value;
    if (number == std::floor(number) && std::abs(number) < 1e15)
        return QString::number(qint64(number));
    return QString::number(number, 'g', 15);
}

QString CellText(QXmlStreamReader &xml, const QStringList &strings, const QString &path)
{
    const QString type = xml.attributes().value(QLatin1String("t")).toString();
    const QString ref = xml.attributes().value(QLatin1String("r")).toString();
    QString value;
    while (xml.readNextStartElement()) {
        if (xml.name() == u"v")
            value = xml.readElementText();
        else if (xml.name() == u"is")
            return ItemText(xml); // what follows in the cell is walked past by the caller
        else
            xml.skipCurrentElement();
    }
    if (type == QLatin1String("s")) {
        bool ok = false;
        const int index = value.toInt(&ok);
        if (!ok || index < 0 || index >= strings.size())
            throw Exception(QCoreApplication::translate(
                                "pelmar-words", "%1: cell %2 names text the workbook does not hold; open "
                                                "it in the spreadsheet program and save it again")
                                .arg(path, ref));
        return strings.at(index);
    }
    if (type == QLatin1String("b"))
        return value == QLatin1String("1") ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
    if (type.isEmpty() || type == QLatin1String("n"))
        return NumberText(value);
    return Unescaped(value); // a formula's text, an error such as #N/A, a date written as text
}

// Merged ranges follow the cells: each marks the cell at its top left with the columns it spans.
void MarkMerged(Sheet &sheet, const QStringList &ranges)
{
    for (const QString &range : ranges) {
        const QStringList corners = range.split(u':');
        if (corners.size() != 2)
            continue;
        const CellReference first = ReferenceOf(corners.at(0));
        const CellReference last = ReferenceOf(corners.at(1));
        const SheetCell key{first.row, first.column, {}};
        const auto at = std::lower_bound(sheet.cells.begin(), sheet.cells.end(), key, StandsBefore);
        if (at != sheet.cells.end() && at->row == first.row && at->column == first.column)
            at->span = std::max(1, last.column - first.column + 1);
    }
}

void ReadCells(WorkbookArchive &archive, const QString &part, const QStringList &strings, Sheet &sheet)
{
    QStringList merged;
    archive.readXml(part, [&](QXmlStreamReader &xml) {
        qint64 row = 0;
        qint64 column = 0;
        bool inRow = false;
        while (NextElement(xml)) {
            if (xml.name() == u"row") {
                const QStringView number = xml.attributes().value(QLatin1String("r"));
                // A number past the last row, or none a row can have, lies beyond the sheet.
                bool ok = false;
                const qint64 named = number.toLongLong(&ok);
                row = number.isEmpty()  ? row + 1
                      : ok && named > 0 ? std::min<qint64>(named, LastRow + 1)
                                        : LastRow + 1;
                column = 0;
                inRow = true;
            } else if (xml.name() == u"c" && inRow) {
                const QString ref = xml.attributes().value(QLatin1String("r")).toString();
                const CellReference named = ReferenceOf(ref);
                column = named.column > 0 ? named.column : std::min<qint64>(column + 1, LastColumn + 1);
                const qint64 at = named.row > 0 ? named.row : row;
                const QString text = CellText(xml, strings, archive.path());
                if (text.isEmpty())
                    continue;
                archive.checkBounds(at, column, ref);
                archive.keep(1, text.size());
                sheet.cells.append(SheetCell{int(at), int(column), text});
            } else if (xml.name() == u"mergeCell") {
                const QString range = xml.attributes().value(QLatin1String("ref")).toString();
                archive.keep(1, range.size());
                merged.append(range);
            }
        }
    });
    SortCells(sheet);
    MarkMerged(sheet, merged);
}
} // namespace

Sheet ReadXlsxSheet(WorkbookArchive &archive, const QString &wanted)
{
    const Parts parts = FindParts(archive);
    QStringList names;
    for (const SheetPart &sheet : parts.sheets)
        names.append(sheet.name);
    for (int index = 0; index < parts.sheets.size(); ++index) {
        if (!IsSheetWanted(wanted, index, names.at(index)))
            continue;
        Sheet sheet{names.at(index), {}};
        ReadCells(archive, parts.sheets.at(index).part, ReadSharedStrings(archive, parts.sharedStrings),
                  sheet);
        return sheet;
    }
    RefuseMissingSheet(archive.path(), wanted, names);
}
