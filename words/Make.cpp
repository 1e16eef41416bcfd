#include "Make.h"

#include "AnkiExport.h"
#include "Exceptions.h"
#include "FileBytes.h"
#include "KvtmlImport.h"
#include "Shuffle.h"
#include "StringList.h"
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
            made.problems.add(Problems::Unheld,
                              [&] { return QStringLiteral("%1: the title: %2").arg(from, Unheld(text, i)); });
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

    // A side made fit for one line of Shift-JIS and added to the file's bytes, or problems listed.
    void encode(const Field &field, qsizetype rowAt, const char *side)
    {
        if (QStringView(field.text).trimmed().isEmpty()) {
            m_made.problems.add(Problems::EmptySide, [&] {
                return QStringLiteral("%1:%2: the %3 side is empty")
                    .arg(m_source.file())
                    .arg(m_source.placeOf(rowAt).line)
                    .arg(QLatin1String(side));
            });
            return;
        }
        // A line break (CR LF counting as one) or a NUL would end the line in the quiz.
        const auto breaksLine = [](QChar c) { return c == u'\n' || c == u'\r' || c == QChar(0); };
        if (std::any_of(field.text.cbegin(), field.text.cend(), breaksLine))
            append(withoutLineBreaks(field, breaksLine));
        else
            append(field);
    }

private:
    template <typename BreaksLine> Field withoutLineBreaks(const Field &field, BreaksLine breaksLine)
    {
        Field kept;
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
                report(Problems::LineBreak, at, [] {
                    return QStringLiteral("a line break inside a field (a question file holds "
                                          "each side on one line)");
                });
            }
        }
        return kept;
    }

    // Converted in pieces straight onto the file's bytes: a field of a hundred megabytes
    // converted whole would take several times its size at once.
    void append(const Field &kept)
    {
        const QString text = WithCp932LookAlikes(kept.text, m_made.lookAlikes);
        for (qsizetype from = 0; from < text.size();) {
            qsizetype length = std::min(PieceLength, text.size() - from);
            if (from + length < text.size() && text.at(from + length - 1).isHighSurrogate())
                --length; // a surrogate pair stays in one piece
            QList<qsizetype> unheld;
            m_made.bytes += UnicodeToSjis(text.mid(from, length), &unheld);
            for (qsizetype i : unheld) {
                if (m_replace) {
                    ++m_made.replaced;
                    continue;
                }
                report(Problems::Unheld, kept.originOf(from + i), [&] { return Unheld(text, from + i); });
                m_made.unheld = true;
            }
            from += length;
        }
    }

    static constexpr qsizetype PieceLength = qsizetype(1) << 20;

    template <typename What> void report(Problems::Kind kind, qsizetype at, What &&what)
    {
        m_made.problems.add(kind, [&] {
            const Place place = m_source.placeOf(at);
            return QStringLiteral("%1:%2:%3: %4")
                .arg(m_source.file())
                .arg(place.line)
                .arg(place.column)
                .arg(what());
        });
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
        made.problems.add(Problems::Unheld, [&] {
            const Place place = source.placeOf(i);
            return QStringLiteral("%1:%2:%3: %4")
                .arg(path)
                .arg(place.line)
                .arg(place.column)
                .arg(Unheld(text, i));
        });
        made.unheld = true;
    }
    return converted;
}

// The inputs read one after another into the pairs' lines of one question file.
class Maker
{
public:
    explicit Maker(const MakeOptions &options) : m_options(options) {}

    void read(const QString &path)
    {
        QByteArray bytes = ReadFileBytes(path);
        // Room for what the pairs' lines most likely take, asked once: growing as they come would
        // leave up to as much again unused, while room never written costs no memory.
        m_made.bytes.reserve(m_made.bytes.size() + 2 * bytes.size());
        const Kind kind = KindOf(path, bytes);
        if (kind == Kind::QuestionFile) {
            readQuestionFile(path, AsShiftJis(path, std::exchange(bytes, {}), m_options, m_made));
            return;
        }
        // The bytes are let go once decoded: only the text is needed from here on.
        const SourceText source(path, std::exchange(bytes, {}), m_options.encoding);
        if (kind == Kind::Table)
            m_made.notes.append(QStringLiteral("%1: read as %2").arg(path, source.encodingName()));
        Encoder encoder(source, m_options.replace, m_made);
        if (kind == Kind::Kvtml)
            readKvtml(source, encoder);
        else
            readTable(source, encoder);
    }

    MadeFile finish();

private:
    void append(const AnsiString &english, const AnsiString &japanese)
    {
        for (const AnsiString &line : {english, japanese}) {
            m_made.bytes += line;
            m_made.bytes += "\r\n";
        }
        ++m_made.pairs;
    }

    void take(const SourceText &source, Encoder &encoder, const SourcePair &pair)
    {
        if (m_options.notePairLines)
            m_made.pairLines.append(source.placeOf(pair.at).line);
        encoder.encode(pair.english, pair.at, "English");
        m_made.bytes += "\r\n";
        encoder.encode(pair.japanese, pair.at, "Japanese");
        m_made.bytes += "\r\n";
        ++m_made.pairs;
    }

    void readQuestionFile(const QString &path, const AnsiString &bytes);
    void readKvtml(const SourceText &source, Encoder &encoder);
    void readTable(const SourceText &source, Encoder &encoder);
    void shuffle();

    const MakeOptions &m_options;
    MadeFile m_made;
    std::optional<QuestionHeader> m_found; // from the first input that has one
};

// Its lines taken as they stand, read as the quiz reads them.
void Maker::readQuestionFile(const QString &path, const AnsiString &bytes)
{
    TStringList lines;
    lines.SetText(bytes);
    if (lines.Count() < HeaderLines)
        throw Exception(
            QStringLiteral("%1: not a question file (fewer than the four header lines)").arg(path));
    if (!m_found)
        m_found = HeadOf(lines).header();
    for (int line = HeaderLines; line + 1 < lines.Count(); line += 2) {
        const AnsiString english = lines.Strings(line);
        const AnsiString japanese = lines.Strings(line + 1);
        for (const auto &[text, side, number] :
             {std::tuple{english, "English", line + 1}, std::tuple{japanese, "Japanese", line + 2}})
            if (text.trimmed().isEmpty())
                // Copied by name: clang 14 cannot capture a structured binding.
                m_made.problems.add(Problems::EmptySide, [&path, number = number, side = side] {
                    return QStringLiteral("%1:%2: the %3 side is empty")
                        .arg(path)
                        .arg(number)
                        .arg(QLatin1String(side));
                });
        if (m_options.notePairLines)
            m_made.pairLines.append(line + 1);
        append(english, japanese);
    }
}

void Maker::readKvtml(const SourceText &source, Encoder &encoder)
{
    ReadKvtml(
        source, m_options.englishColumn.isEmpty() ? QStringLiteral("0") : m_options.englishColumn,
        m_options.japaneseColumn.isEmpty() ? QStringLiteral("1") : m_options.japaneseColumn,
        [&](const QString &title) {
            if (!m_found && !title.isEmpty())
                m_found =
                    QuestionHeader{EncodeTitle(title, source.file(), m_options.replace, m_made), 14, {}, 10};
        },
        [&](const SourcePair &pair) { take(source, encoder, pair); });
}

void Maker::readTable(const SourceText &source, Encoder &encoder)
{
    const QString &path = source.file();
    const AnkiHeader anki = ReadAnkiHeader(source.text());
    TableOptions table;
    table.start = anki.rowsStart;
    table.separator = anki.separator.value_or(SeparatorFor(path, source.text().mid(anki.rowsStart)));
    table.header = m_options.header;
    const auto [english, japanese] = FieldColumns(anki);
    table.englishColumn = ColumnNumber(m_options.englishColumn, english, anki.columns);
    table.japaneseColumn = ColumnNumber(m_options.japaneseColumn, japanese, anki.columns);
    // Rows are encoded as they are read; whether a column is filled anywhere is noted on the
    // way, since a column no row fills is most likely one the list does not have.
    bool anyRow = false, anyEnglish = false, anyJapanese = false;
    ReadTable(source, table, [&](const SourcePair &read) {
        anyRow = true;
        anyEnglish = anyEnglish || !read.english.text.trimmed().isEmpty();
        anyJapanese = anyJapanese || !read.japanese.text.trimmed().isEmpty();
        take(source, encoder,
             anki.html ? SourcePair{PlainTextOfHtml(read.english), PlainTextOfHtml(read.japanese), read.at}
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

// The lines are split into pairs only here: a shuffle is the one step that needs them apart.
void Maker::shuffle()
{
    QList<Pair> pairs;
    pairs.reserve(m_made.pairs);
    for (qsizetype at = 0; at < m_made.bytes.size();) {
        const qsizetype englishEnd = m_made.bytes.indexOf("\r\n", at);
        const qsizetype japaneseEnd = m_made.bytes.indexOf("\r\n", englishEnd + 2);
        pairs.append(Pair{m_made.bytes.sliced(at, englishEnd - at),
                          m_made.bytes.sliced(englishEnd + 2, japaneseEnd - englishEnd - 2)});
        at = japaneseEnd + 2;
    }
    m_made.bytes.clear();
    m_made.pairLines.clear();
    ShuffledPairs shuffled = ShufflePairs(pairs, *m_options.shuffleSeed);
    pairs.clear();
    for (const Pair &pair : std::as_const(shuffled.pairs))
        append(pair.english, pair.japanese);
    m_made.pairs = shuffled.pairs.size();
    m_made.stillNear = shuffled.stillNear;
}

MadeFile Maker::finish()
{
    QuestionHeader &header = m_made.header;
    header = m_found.value_or(QuestionHeader{});
    if (m_options.title)
        header.title = EncodeTitle(*m_options.title, QStringLiteral("--title"), m_options.replace, m_made);
    if (header.title.isEmpty())
        // A file name's characters that Shift-JIS lacks become '?' here: it is only a default.
        header.title = UnicodeToSjis(QFileInfo(m_options.inputs.value(0)).completeBaseName());
    if (m_options.fontSize)
        header.fontSize = *m_options.fontSize;
    if (m_options.seconds)
        header.seconds = *m_options.seconds;
    if (header.note.isEmpty())
        header.note = "made by pelmar-words";
    if (m_options.shuffleSeed && m_made.problems.isEmpty())
        shuffle();
    if (m_made.problems.isEmpty() && m_made.pairs < MinimumPairs)
        m_made.problems.add(Problems::TooFew, [&] {
            return QStringLiteral("only %1 pair%2; the quiz needs at least four")
                .arg(m_made.pairs)
                .arg(QLatin1String(m_made.pairs == 1 ? "" : "s"));
        });
    if (m_made.problems.isEmpty())
        m_made.bytes.prepend(ComposeQuestionFile(header, {}));
    return std::move(m_made);
}
} // namespace

MadeFile MakeQuestionFile(const MakeOptions &options)
{
    Maker maker(options);
    for (const QString &path : options.inputs)
        maker.read(path);
    return maker.finish();
}
