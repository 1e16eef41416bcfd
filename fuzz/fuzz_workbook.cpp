// The workbook readers of pelmar-words: a sheet of rows and cells drawn from the input, in any
// order, with or without references, some far past the last cell and some repeated (.ods),
// written as an .xlsx or an .ods, reads as a model written here says: each cell with text in its
// row and column, the last of two in one place kept, and every character of the table text named
// by its cell. A cell beyond XFD1048576 or a sheet past the budgets is refused, never built.

#include "Exceptions.h"
#include "TableImport.h"
#include "Workbook.h"
#include "WorkbookArchive.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <QBuffer>
#include <quazip.h>
#include <quazipfile.h>
#include <zlib.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>

namespace {
[[noreturn]] void Fail(const char *what, const QString &detail = {})
{
    std::fprintf(stderr, "mismatch: %s %s\n", what, qPrintable(detail));
    std::abort();
}

// The parts are stored in the order given, which is why Ods lists its mimetype first.
QByteArray Zip(const QList<QPair<QString, QByteArray>> &parts)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    QuaZip zip(&buffer);
    if (!zip.open(QuaZip::mdCreate))
        Fail("zip");
    for (const auto &[name, content] : parts) {
        // An OpenDocument file's type is stored as it is, where it is recognised.
        const int method = name == QLatin1String("mimetype") ? 0 : Z_DEFLATED;
        QuaZipFile file(&zip);
        if (!file.open(QIODevice::WriteOnly, QuaZipNewInfo(name), nullptr, 0, method))
            Fail("zip part");
        file.write(content);
        file.close();
    }
    // Closing writes the archive's central directory, so the bytes are complete only after it.
    zip.close();
    return bytes;
}

// The comma and the quote have to be quoted in the table text, and the empty text makes a cell
// that takes up a place but must not appear in the model.
const char *const Texts[] = {"a", "あ", "x,y", "q\"q", "#h", "語", "", "12"};

struct Key
{
    qint64 row, column;
    bool operator<(const Key &other) const
    {
        // Row before column: the walks over the cells below rely on meeting them line by line,
        // left to right.
        return row != other.row ? row < other.row : column < other.column;
    }
};

struct Model
{
    // A later write to the same key replaces the text here but still adds to kept: a cell written
    // twice gives one entry and a kept of 2.
    std::map<Key, QString> cells;
    qint64 kept = 0;     // cells with text as read, repeats and rewrites among them
    bool beyond = false; // a cell with text past XFD1048576
};

QString Escaped(const QString &text)
{
    // The ampersand goes first, or the one in &quot; would be escaped again. Texts holds no angle
    // brackets, so these two replacements are enough.
    return QString(text).replace(u'&', QLatin1String("&amp;")).replace(u'"', QLatin1String("&quot;"));
}

QByteArray Xlsx(FuzzedDataProvider &data, Model &model)
{
    QString rows;
    qint64 row = 0;
    // The length is tested between rows, so the last row may run somewhat past it.
    while (data.remaining_bytes() > 0 && rows.size() < 20000) {
        // The row's number: given, left out, or far past the last.
        const int rowKind = data.ConsumeIntegralInRange(0, 3);
        // Kind 0 leaves the number out and kind 3 gives LastRow - 1 to LastRow + 2, on both sides
        // of the limit. The others stay within 1 to 40, so rows often come back or run backwards.
        const qint64 number = rowKind == 0   ? 0
                              : rowKind == 3 ? LastRow - 1 + data.ConsumeIntegralInRange(0, 3)
                                             : data.ConsumeIntegralInRange<qint64>(1, 40);
        // A row without a number follows the one before it: after row 7 it is row 8, even if 8 was
        // already written.
        row = number > 0 ? number : row + 1;
        rows += number > 0 ? QStringLiteral("<row r=\"%1\">").arg(number) : QStringLiteral("<row>");
        qint64 column = 0;
        for (int count = data.ConsumeIntegralInRange(0, 5); count > 0; --count) {
            const int refKind = data.ConsumeIntegralInRange(0, 4);
            const qint64 named = refKind == 0   ? 0
                                 : refKind == 4 ? LastColumn - 1 + data.ConsumeIntegralInRange(0, 3)
                                                : data.ConsumeIntegralInRange<qint64>(1, 30);
            // When false, the reference holds the column letters alone and the cell belongs to the
            // row around it.
            const bool ownRow = data.ConsumeBool();
            column = named > 0 ? named : column + 1;
            // A full reference may name another row than the one the cell is written in, and the
            // reference decides. The row counter stays as it was.
            const qint64 at = named > 0 && ownRow ? data.ConsumeIntegralInRange<qint64>(1, 40) : row;
            const QString text = QString::fromUtf8(Texts[data.ConsumeIntegralInRange(0, 7)]);
            QString ref;
            if (named > 0)
                ref = QStringLiteral(" r=\"%1%2\"")
                          .arg(ColumnLetters(int(named)), ownRow ? QString::number(at) : QString());
            rows += QStringLiteral("<c%1 t=\"inlineStr\"><is><t>%2</t></is></c>").arg(ref, Escaped(text));
            // An empty cell has moved column on but leaves no other trace: it does not erase a
            // text already at its place, nor count as beyond the limits.
            if (text.isEmpty())
                continue;
            if (at > LastRow || column > LastColumn)
                model.beyond = true;
            ++model.kept;
            model.cells[Key{at, column}] = text;
        }
        rows += QStringLiteral("</row>");
    }
    const QByteArray sheet = "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">"
                             "<sheetData>" +
                             rows.toUtf8() + "</sheetData></worksheet>";
    // The sheet is reached in steps: the workbook names rId1, and the relationships part leads
    // from that to worksheets/sheet1.xml.
    return Zip({{QStringLiteral("xl/workbook.xml"),
                 "<workbook xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
                 "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\"><sheets>"
                 "<sheet name=\"s\" sheetId=\"1\" r:id=\"rId1\"/></sheets></workbook>"},
                {QStringLiteral("xl/_rels/workbook.xml.rels"),
                 "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
                 "<Relationship Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/"
                 "relationships/worksheet\" Target=\"worksheets/sheet1.xml\"/></Relationships>"},
                {QStringLiteral("xl/worksheets/sheet1.xml"), sheet}});
}

QByteArray Ods(FuzzedDataProvider &data, Model &model)
{
    QString rows;
    qint64 row = 0;
    while (data.remaining_bytes() > 0 && rows.size() < 20000) {
        // Up to 2097152 repeats, so a single element can run past the last row.
        const qint64 rowsRepeated = data.ConsumeBool() ? 1 : data.ConsumeIntegralInRange<qint64>(1, 1 << 21);
        rows += QStringLiteral("<table:table-row table:number-rows-repeated=\"%1\">").arg(rowsRepeated);
        qint64 column = 0;
        // The cells of one row element, gathered once and copied below for each repeat.
        std::map<qint64, QString> cells;
        for (int count = data.ConsumeIntegralInRange(0, 5); count > 0; --count) {
            const qint64 repeated = data.ConsumeBool() ? 1 : data.ConsumeIntegralInRange<qint64>(1, 1 << 24);
            const QString text = QString::fromUtf8(Texts[data.ConsumeIntegralInRange(0, 7)]);
            rows +=
                QStringLiteral("<table:table-cell table:number-columns-repeated=\"%1\">%2</table:table-cell>")
                    .arg(repeated)
                    .arg(text.isEmpty() ? QString()
                                        : QStringLiteral("<text:p>%1</text:p>").arg(Escaped(text)));
            if (!text.isEmpty()) {
                // column counts the places already passed, so a run fills column + 1 to column +
                // repeated: after 2, three repeats fill 3, 4 and 5.
                if (column + repeated > LastColumn)
                    model.beyond = true;
                // The second bound limits the work for runs of millions; a run that long has
                // already set beyond.
                for (qint64 k = 1; k <= repeated && k <= LastColumn; ++k)
                    cells[column + k] = text;
            }
            // The cap lies far above LastColumn, so a later cell with text is still found to be
            // beyond while the sum stays small.
            column = std::min<qint64>(column + repeated, qint64(1) << 24);
        }
        rows += QStringLiteral("</table:table-row>");
        if (!cells.empty()) {
            if (row + rowsRepeated > LastRow)
                model.beyond = true;
            // Counted before the copying, so a row that breaks the budget is not built. From then
            // on cells is incomplete, which does no harm because such a sheet has to be refused.
            model.kept += qint64(cells.size()) * rowsRepeated;
            for (qint64 k = 1; k <= rowsRepeated && model.kept <= CellBudget && !model.beyond; ++k)
                for (const auto &[at, text] : cells)
                    model.cells[Key{row + k, at}] = text;
        }
        row = std::min<qint64>(row + rowsRepeated, qint64(1) << 24);
    }
    const QByteArray content =
        "<office:document-content xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\" "
        "xmlns:table=\"urn:oasis:names:tc:opendocument:xmlns:table:1.0\" "
        "xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\"><office:body><office:spreadsheet>"
        "<table:table table:name=\"s\">" +
        rows.toUtf8() + "</table:table></office:spreadsheet></office:body></office:document-content>";
    return Zip({{QStringLiteral("mimetype"), "application/vnd.oasis.opendocument.spreadsheet"},
                {QStringLiteral("content.xml"), content}});
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *bytes, size_t size)
{
    FuzzedDataProvider data(bytes, size);
    Model model;
    const bool ods = data.ConsumeBool();
    const QByteArray book = ods ? Ods(data, model) : Xlsx(data, model);
    // The table's characters as the model lays it out: each row up to its last cell.
    qint64 characters = 0;
    for (auto at = model.cells.begin(); at != model.cells.end(); ++at) {
        const auto next = std::next(at);
        // An upper estimate: the text, two enclosing quotes, a separator or line break, and one
        // more for each quote doubled. The row's last column is added for its separators. For q"q
        // alone in column 3 that is 7 + 3 = 10, where ,,"q""q" and a line break take 9.
        characters += at->second.size() + 3 + at->second.count(u'"');
        if (next == model.cells.end() || next->first.row != at->first.row)
            characters += at->first.column;
    }
    try {
        const SourceText source = ReadWorkbook(QStringLiteral("f"), book, QString());
        // Because characters is an estimate, a sheet between half and twice CharacterBudget may be
        // read or refused; outside that range just one outcome is accepted.
        if (model.beyond || model.kept > CellBudget || characters > 2 * CharacterBudget)
            Fail("read past a bound");
        // Row by row, each field as the model holds it.
        const QList<QStringList> rows = FirstRows(source, u',', 0, int(model.cells.size()) + 1);
        qsizetype line = -1;
        qint64 lastRow = 0;
        for (const auto &[key, text] : model.cells) {
            if (key.row != lastRow)
                ++line, lastRow = key.row;
            if (line >= rows.size() || rows.at(line).value(key.column - 1) != text)
                Fail("cell", ColumnLetters(int(key.column)) + QString::number(key.row));
        }
        if (rows.size() != line + 1)
            Fail("rows");
        // Every character named by the cell it stands in, counted from its line's start (on
        // tables small enough to be walked so, place by place).
        const QString &text = source.text();
        if (text.size() > 100000)
            return 0;
        std::map<Key, QString>::const_iterator rowAt = model.cells.begin();
        qint64 column = 1;
        bool quoted = false;
        for (qsizetype i = 0; i < text.size(); ++i) {
            // The place gives the sheet's own row number, not the line's. A separator or line
            // break belongs to the cell before it, so the check comes ahead of the step to the
            // next column.
            if (source.placeOf(i).line != rowAt->first.row || source.placeOf(i).column != column)
                Fail("place", source.placeName(i));
            // A doubled quote flips this twice and leaves it as it was, so commas and line breaks
            // inside a field are not taken for its end.
            if (text.at(i) == u'"')
                quoted = !quoted;
            else if (text.at(i) == u',' && !quoted)
                ++column;
            else if (text.at(i) == u'\n' && !quoted) {
                const qint64 done = rowAt->first.row;
                // Passes over the row's remaining cells to the first cell of the next row that has
                // text.
                while (rowAt != model.cells.end() && rowAt->first.row == done)
                    ++rowAt;
                column = 1;
            }
        }
    } catch (const Exception &error) {
        const QString message = error.Message();
        // The wording tells which limit was met. A budget refusal is also accepted for a sheet
        // with a cell beyond the limits, as either may be met first. Any other message is a
        // mismatch, since the generated workbooks are meant to be well formed.
        const bool refusedRightly =
            message.contains(QLatin1String("lies beyond")) ? model.beyond
            : message.contains(QLatin1String("more than"))
                ? model.beyond || model.kept > CellBudget || characters > CharacterBudget / 2
                : false;
        if (!refusedRightly)
            Fail("refused", message);
    }
    return 0;
}
