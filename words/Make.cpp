#include "Make.h"

#include "AnkiExport.h"
#include "Exceptions.h"
#include "FileBytes.h"
#include "KvtmlImport.h"
#include "Shuffle.h"
#include "TableImport.h"

#include <QFileInfo>
#include <algorithm>

namespace {
enum class Kind { QuestionFile, Kvtml, Table };

Kind KindOf(const QString &path, const QByteArray &bytes)
{
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == QLatin1String("dat"))
        return Kind::QuestionFile;
    if (suffix == QLatin1String("kvtml") || bytes.left(512).contains("<kvtml"))
        return Kind::Kvtml;
    return Kind::Table;
}

// By number, or by a name of Anki's "#columns:" line.
int ColumnNumber(const QString &text, int fallback, const QStringList &names)
{
    if (text.isEmpty())
        return fallback;
    bool ok = false;
    const int column = text.toInt(&ok);
    if (ok && column >= 1)
        return column;
    for (qsizetype k = 0; k < names.size(); ++k)
        if (names.at(k).trimmed().compare(text, Qt::CaseInsensitive) == 0)
            return int(k) + 1;
    throw Exception(QStringLiteral("--columns: \"%1\" is not a column number (1, 2, ...)").arg(text));
}

// The first and second columns that hold fields (Anki may put a note's id, type, deck or tags in
// columns of their own).
QPair<int, int> FieldColumns(const AnkiHeader &anki)
{
    QList<int> fields;
    for (int column = 1; fields.size() < 2; ++column)
        if (!anki.notAFieldColumns.contains(column))
            fields.append(column);
    return {fields.at(0), fields.at(1)};
}

QString Unheld(const QString &text, qsizetype index)
{
    const char32_t code = QStringView(text).mid(index, 2).toUcs4().value(0);
    return QStringLiteral("'%1' (U+%2) has no Shift-JIS form")
        .arg(QString::fromUcs4(&code, 1), QString::number(uint(code), 16).toUpper().rightJustified(4, u'0'));
}

// A title must be held whole, or replaced as the pairs are.
AnsiString EncodeTitle(const QString &title, const QString &from, bool replace, MadeFile &made)
{
    QList<qsizetype> unheld;
    const QString text = WithCp932LookAlikes(title, made.lookAlikes);
    const AnsiString bytes = UnicodeToSjis(text, &unheld);
    for (qsizetype i : unheld) {
        if (replace) {
            ++made.replaced;
        } else {
            made.problems.append(QStringLiteral("%1: the title: %2").arg(from, Unheld(text, i)));
            made.unheld = true;
        }
    }
    return bytes;
}

class Encoder
{
public:
    Encoder(const SourceText &source, bool replace, MadeFile &made)
        : m_source(source), m_replace(replace), m_made(made)
    {}

    // A side made fit for one line of Shift-JIS, or problems listed.
    AnsiString encode(const Field &field, qsizetype rowAt, const char *side)
    {
        if (QStringView(field.text).trimmed().isEmpty()) {
            m_made.problems.append(QStringLiteral("%1:%2: the %3 side is empty")
                                       .arg(m_source.file())
                                       .arg(m_source.placeOf(rowAt).line)
                                       .arg(QLatin1String(side)));
            return {};
        }
        // A line break (CR LF counting as one) or a NUL would end the line in the quiz.
        const auto breaksLine = [](QChar c) { return c == u'\n' || c == u'\r' || c == QChar(0); };
        Field kept;
        if (std::any_of(field.text.cbegin(), field.text.cend(), breaksLine)) {
            for (qsizetype i = 0; i < field.text.size(); ++i) {
                const QChar c = field.text.at(i);
                const qsizetype at = field.originOf(i);
                if (!breaksLine(c)) {
                    kept.append(c, at);
                    continue;
                }
                if (c == u'\r' && i + 1 < field.text.size() && field.text.at(i + 1) == u'\n')
                    ++i;
                if (m_replace) {
                    kept.append(u' ', at);
                    ++m_made.lineBreaks;
                } else {
                    report(at, QStringLiteral("a line break inside a field (a question file holds "
                                              "each side on one line)"));
                }
            }
        } else {
            kept = field;
        }
        QList<qsizetype> unheld;
        const QString text = WithCp932LookAlikes(kept.text, m_made.lookAlikes);
        const AnsiString bytes = UnicodeToSjis(text, &unheld);
        for (qsizetype i : unheld) {
            if (m_replace) {
                ++m_made.replaced;
                continue;
            }
            report(kept.originOf(i), Unheld(text, i));
            m_made.unheld = true;
        }
        return bytes;
    }

private:
    void report(qsizetype at, const QString &what)
    {
        const Place place = m_source.placeOf(at);
        m_made.problems.append(
            QStringLiteral("%1:%2:%3: %4").arg(m_source.file()).arg(place.line).arg(place.column).arg(what));
    }

    const SourceText &m_source;
    bool m_replace;
    MadeFile &m_made;
};
// A question file saved in a Unicode encoding, converted; one in Shift-JIS (or plain ASCII) as it
// is, byte for byte.
QByteArray AsShiftJis(const QString &path, const QByteArray &bytes, const MakeOptions &options,
                      MadeFile &made)
{
    const auto detected = DetectEncoding(bytes);
    const bool ascii = std::all_of(bytes.begin(), bytes.end(), [](char c) { return uchar(c) < 0x80; });
    const TextEncoding encoding =
        options.encoding.value_or(detected ? detected->encoding : TextEncoding::Cp932);
    if (encoding == TextEncoding::Cp932 || (ascii && !options.encoding))
        return bytes;
    const SourceText source(path, bytes, encoding);
    made.notes.append(QStringLiteral("%1: read as %2").arg(path, source.encodingName()));
    const QString text = WithCp932LookAlikes(source.text(), made.lookAlikes);
    QList<qsizetype> unheld;
    const AnsiString converted = UnicodeToSjis(text, &unheld);
    for (qsizetype i : unheld) {
        if (options.replace) {
            ++made.replaced;
            continue;
        }
        const Place place = source.placeOf(i);
        made.problems.append(
            QStringLiteral("%1:%2:%3: %4").arg(path).arg(place.line).arg(place.column).arg(Unheld(text, i)));
        made.unheld = true;
    }
    return converted;
}
} // namespace

MadeFile MakeQuestionFile(const MakeOptions &options)
{
    MadeFile made;
    std::optional<QuestionHeader> found; // from the first input that has one
    for (const QString &path : options.inputs) {
        QByteArray bytes = ReadFileBytes(path);
        const Kind kind = KindOf(path, bytes);
        if (kind == Kind::QuestionFile) {
            const QuestionFile file = QuestionFileFromBytes(AsShiftJis(path, bytes, options, made));
            if (file.lines.size() < HeaderLines)
                throw Exception(
                    QStringLiteral("%1: not a question file (fewer than the four header lines)").arg(path));
            if (!found)
                found = file.header();
            for (qsizetype k = 0; k < file.pairs.size(); ++k) {
                const Pair &pair = file.pairs.at(k);
                for (const auto &[text, side, line] :
                     {std::tuple{pair.english, "English", EnglishLineOf(int(k))},
                      std::tuple{pair.japanese, "Japanese", EnglishLineOf(int(k)) + 1}})
                    if (text.trimmed().isEmpty())
                        made.problems.append(QStringLiteral("%1:%2: the %3 side is empty")
                                                 .arg(path)
                                                 .arg(line)
                                                 .arg(QLatin1String(side)));
                made.pairs.append(pair);
            }
            continue;
        }
        // The bytes are let go once decoded: only the text is needed from here on.
        const SourceText source(path, std::exchange(bytes, {}), options.encoding);
        if (kind == Kind::Table)
            made.notes.append(QStringLiteral("%1: read as %2").arg(path, source.encodingName()));
        Encoder encoder(source, options.replace, made);
        const auto take = [&](const SourcePair &pair) {
            const AnsiString english = encoder.encode(pair.english, pair.at, "English");
            const AnsiString japanese = encoder.encode(pair.japanese, pair.at, "Japanese");
            made.pairs.append(Pair{english, japanese});
        };
        if (kind == Kind::Kvtml) {
            KvtmlList list = ReadKvtml(
                source, options.englishColumn.isEmpty() ? QStringLiteral("0") : options.englishColumn,
                options.japaneseColumn.isEmpty() ? QStringLiteral("1") : options.japaneseColumn);
            if (!found && !list.title.isEmpty())
                found = QuestionHeader{EncodeTitle(list.title, path, options.replace, made), 14, {}, 10};
            for (const SourcePair &pair : list.pairs)
                take(pair);
        } else {
            const AnkiHeader anki = ReadAnkiHeader(source.text());
            TableOptions table;
            table.start = anki.rowsStart;
            table.separator = anki.separator.value_or(SeparatorFor(path, source.text().mid(anki.rowsStart)));
            table.header = options.header;
            const auto [english, japanese] = FieldColumns(anki);
            table.englishColumn = ColumnNumber(options.englishColumn, english, anki.columns);
            table.japaneseColumn = ColumnNumber(options.japaneseColumn, japanese, anki.columns);
            // Rows are encoded as they are read; whether a column is filled anywhere is noted
            // on the way, since a column no row fills is most likely one the list does not have.
            bool anyRow = false, anyEnglish = false, anyJapanese = false;
            ReadTable(source, table, [&](const SourcePair &read) {
                anyRow = true;
                anyEnglish = anyEnglish || !read.english.text.trimmed().isEmpty();
                anyJapanese = anyJapanese || !read.japanese.text.trimmed().isEmpty();
                take(anki.html
                         ? SourcePair{PlainTextOfHtml(read.english), PlainTextOfHtml(read.japanese), read.at}
                         : read);
            });
            for (const auto &[filled, column] :
                 {std::pair{anyEnglish, table.englishColumn}, std::pair{anyJapanese, table.japaneseColumn}})
                if (anyRow && !filled)
                    throw Exception(
                        QStringLiteral("%1: column %2 is empty in every row; --columns names the English and "
                                       "the Japanese column")
                            .arg(path)
                            .arg(column));
        }
    }

    made.header = found.value_or(QuestionHeader{});
    if (options.title)
        made.header.title = EncodeTitle(*options.title, QStringLiteral("--title"), options.replace, made);
    if (made.header.title.isEmpty())
        // A file name's characters that Shift-JIS lacks become '?' here: it is only a default.
        made.header.title = UnicodeToSjis(QFileInfo(options.inputs.value(0)).completeBaseName());
    if (options.fontSize)
        made.header.fontSize = *options.fontSize;
    if (options.seconds)
        made.header.seconds = *options.seconds;
    if (made.header.note.isEmpty())
        made.header.note = "made by pelmar-words";
    if (options.shuffleSeed) {
        ShuffledPairs shuffled = ShufflePairs(made.pairs, *options.shuffleSeed);
        made.pairs = shuffled.pairs;
        made.stillNear = shuffled.stillNear;
    }
    if (made.problems.isEmpty() && made.pairs.size() < MinimumPairs)
        made.problems.append(QStringLiteral("only %1 pair%2; the quiz needs at least four")
                                 .arg(made.pairs.size())
                                 .arg(QLatin1String(made.pairs.size() == 1 ? "" : "s")));
    return made;
}
