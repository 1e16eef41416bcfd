#include "Make.h"

#include "AnkiExport.h"
#include "Exceptions.h"
#include "FileBytes.h"
#include "KvtmlImport.h"
#include "ListFormats.h"
#include "Shuffle.h"
#include "StringList.h"
#include "TableColumns.h"
#include "TableImport.h"
#include "Workbook.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <algorithm>

namespace {
// Rows enough to tell the kinds of the columns apart.
constexpr int SampleRows = 200;

// By number, by a name of Anki's "#columns:" line, by a heading of the first row, or by
// letter; empty when not given.
std::optional<int> ColumnNumber(const QString &text, const QStringList &names, const QStringList &firstRow,
                                const QString &path)
{
    if (text.isEmpty())
        return std::nullopt;
    bool ok = false;
    const int column = text.toInt(&ok);
    if (ok && column >= 1)
        return column;
    for (const QStringList &named : {names, firstRow})
        for (qsizetype k = 0; k < named.size(); ++k)
            if (named.at(k).trimmed().compare(text, Qt::CaseInsensitive) == 0)
                return int(k) + 1;
    if (const int lettered = ColumnOfLetter(text); lettered > 0)
        return lettered;
    throw Exception(
        QCoreApplication::translate("pelmar-words",
                                    "%1: --columns: \"%2\" is not a column number (1, 2, ...), letter (A, "
                                    "B, ...) or heading%3")
            .arg(path, text,
                 names.isEmpty() ? QString()
                                 : QCoreApplication::translate("pelmar-words", " nor a column name (%1)")
                                       .arg(names.join(QStringLiteral(", ")))));
}

// The candidates named by letter and heading, and how to choose among them.
[[noreturn]] void RefuseDoubt(const QString &path, const ColumnChoice &choice, const QStringList &firstRow,
                              QStringList headings)
{
    QStringList names;
    for (int column : choice.doubt)
        names.append(ColumnName(column, firstRow, choice.header));
    const QString example =
        choice.doubtJapanese
            ? QStringLiteral("%1,%2").arg(ColumnLetter(choice.english), ColumnLetter(choice.doubt.first()))
            : QStringLiteral("%1,%2").arg(ColumnLetter(choice.doubt.first()), ColumnLetter(choice.japanese));
    const QString message =
        (choice.doubtJapanese
             ? QCoreApplication::translate("pelmar-words", "%1: more than one column may hold the Japanese: "
                                                           "%2; --columns names the one (e.g. --columns %3)")
             : QCoreApplication::translate("pelmar-words", "%1: more than one column may hold the English: "
                                                           "%2; --columns names the one (e.g. --columns %3)"))
            .arg(path, names.join(QStringLiteral(", ")), example);
    throw ColumnsInDoubt(message, choice.doubtJapanese, choice.doubt, std::move(headings));
}

// The columns that may hold a side: those the sample rows have, and at least two, leaving out
// the columns where Anki puts a note's id, type, deck or tags.
QList<int> FieldColumns(const AnkiHeader &anki, const QList<QStringList> &rows)
{
    qsizetype widest = 0;
    for (const QStringList &row : rows)
        widest = std::max(widest, row.size());
    QList<int> fields;
    for (int column = 1; column <= widest || fields.size() < 2; ++column)
        if (!anki.notAFieldColumns.contains(column))
            fields.append(column);
    return fields;
}

// The one line that says which columns were taken, by letter and heading, and whether a header
// was skipped.
QString ColumnsNote(const QString &path, const ColumnChoice &choice, const QStringList &firstRow,
                    const MakeOptions &options)
{
    QString note =
        QCoreApplication::translate("pelmar-words", "%1: English from column %2, Japanese from column %3")
            .arg(path, ColumnName(choice.english, firstRow, choice.header),
                 ColumnName(choice.japanese, firstRow, choice.header));
    if (!options.englishColumn.isEmpty() && !options.japaneseColumn.isEmpty())
        note += QCoreApplication::translate("pelmar-words", " (as --columns says)");
    else if (choice.englishByHeading && choice.japaneseByHeading)
        note += QCoreApplication::translate("pelmar-words", " (by their headings)");
    if (!choice.numbers.isEmpty())
        note += QCoreApplication::translate("pelmar-words", ", column %1 left out (numbers)")
                    .arg(ColumnLetter(choice.numbers.first()));
    if (choice.header)
        note +=
            QCoreApplication::translate("pelmar-words", "; the first row (%1) skipped as a header")
                .arg(firstRow.join(QStringLiteral(" | ")).left(80).replace(u'\n', u' ').replace(u'\r', u' '));
    else
        note += QCoreApplication::translate("pelmar-words", "; no header row");
    if (!options.header && options.englishColumn.isEmpty())
        note += QCoreApplication::translate("pelmar-words",
                                            " (--columns, --header and --no-header decide otherwise)");
    else if (!options.header)
        note += QCoreApplication::translate("pelmar-words", " (--header and --no-header decide otherwise)");
    else if (options.englishColumn.isEmpty())
        note += QCoreApplication::translate("pelmar-words", " (--columns decides otherwise)");
    return note;
}

QString Unheld(const QString &text, qsizetype index)
{
    const char32_t code = QStringView(text).mid(index, 2).toUcs4().value(0);
    return QCoreApplication::translate("pelmar-words", "'%1' (U+%2) has no Shift-JIS form")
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
            made.problems.add(Problems::Unheld, [&] {
                return QCoreApplication::translate("pelmar-words", "%1: the title: %2")
                    .arg(from, Unheld(text, i));
            });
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
                return QCoreApplication::translate("pelmar-words", "%1:%2: the %3 side is empty")
                    .arg(m_source.file())
                    .arg(m_source.placeOf(rowAt).line)
                    .arg(QCoreApplication::translate("pelmar-words", side));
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
            // Kept as the blank --replace writes, so that what is shown is what would be written.
            kept.append(u' ', at);
            if (m_replace) {
                ++m_made.lineBreaks;
            } else {
                report(Problems::LineBreak, at, [] {
                    return QCoreApplication::translate("pelmar-words",
                                                       "a line break inside a field (a question file holds "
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
            }
            from += length;
        }
    }

    static constexpr qsizetype PieceLength = qsizetype(1) << 20;

    template <typename What> void report(Problems::Kind kind, qsizetype at, What &&what)
    {
        m_made.problems.add(kind, [&] {
            return QStringLiteral("%1:%2: %3").arg(m_source.file(), m_source.placeName(at), what());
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
    made.notes.append(
        QCoreApplication::translate("pelmar-words", "%1: read as %2").arg(path, source.encodingName()));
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
    }
    return converted;
}

// The sheet's own name, asked for by name or by number.
QString SheetTitle(const QStringList &names, const QString &sheet)
{
    const int index = sheet.toInt();
    for (const QString &name : names)
        if (name.compare(sheet, Qt::CaseInsensitive) == 0)
            return name;
    return names.value(index - 1, sheet);
}

// The inputs read one after another into the pairs' lines of one question file.
class Maker
{
public:
    explicit Maker(const MakeOptions &options) : m_options(options) {}

    void read(const QString &path)
    {
        // An office program's spare file holds no list, whatever its name ends in.
        if (const QString advice = SpareFileAdvice(path); !advice.isEmpty())
            throw Exception(advice);
        if (const QString note = OpenElsewhereNote(path); !note.isEmpty())
            m_made.notes.append(note);
        QByteArray bytes;
        try {
            bytes = ReadFileBytes(path);
        } catch (const EFOpenError &) {
            // The library's message speaks Japanese and names no reason a teacher can act on.
            throw Exception(QCoreApplication::translate("pelmar-words",
                                                        "%1 cannot be opened for reading; check that it is "
                                                        "there and that you may read it")
                                .arg(path));
        }
        // Room for what the pairs' lines most likely take, asked once: growing as they come would
        // leave up to as much again unused, while room never written costs no memory.
        m_made.bytes.reserve(m_made.bytes.size() + 2 * bytes.size());
        const ListKind kind = KindOfList(path, bytes);
        if (kind == ListKind::QuestionFile) {
            readQuestionFile(path, AsShiftJis(path, std::exchange(bytes, {}), m_options, m_made));
            return;
        }
        if (kind == ListKind::Workbook && !m_options.sheet.isEmpty() && !m_sheetTitle)
            m_sheetTitle = SheetTitle(WorkbookSheetNames(path, bytes), m_options.sheet);
        // The bytes are let go once decoded: only the text is needed from here on.
        const SourceText source = kind == ListKind::Workbook
                                      ? ReadWorkbook(path, std::exchange(bytes, {}), m_options.sheet)
                                      : SourceText(path, std::exchange(bytes, {}), m_options.encoding);
        if (kind != ListKind::Kvtml)
            m_made.notes.append(QCoreApplication::translate("pelmar-words", "%1: read as %2")
                                    .arg(path, source.encodingName()));
        Encoder encoder(source, m_options.replace, m_made);
        if (kind == ListKind::Kvtml)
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
        encoder.encode(pair.english, pair.at, QT_TRANSLATE_NOOP("pelmar-words", "English"));
        m_made.bytes += "\r\n";
        encoder.encode(pair.japanese, pair.at, QT_TRANSLATE_NOOP("pelmar-words", "Japanese"));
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
    std::optional<QString> m_sheetTitle;
};

// Its lines taken as they stand, read as the quiz reads them.
void Maker::readQuestionFile(const QString &path, const AnsiString &bytes)
{
    TStringList lines;
    lines.SetText(bytes);
    if (lines.Count() < HeaderLines)
        throw Exception(QCoreApplication::translate(
                            "pelmar-words", "%1: not a question file (fewer than the four header lines)")
                            .arg(path));
    if (!m_found)
        m_found = HeadOf(lines).header();
    for (int line = HeaderLines; line + 1 < lines.Count(); line += 2) {
        const AnsiString english = lines.Strings(line);
        const AnsiString japanese = lines.Strings(line + 1);
        for (const auto &[text, side, number] :
             {std::tuple{english, QT_TRANSLATE_NOOP("pelmar-words", "English"), line + 1},
              std::tuple{japanese, QT_TRANSLATE_NOOP("pelmar-words", "Japanese"), line + 2}})
            if (text.trimmed().isEmpty())
                // Copied by name: clang 14 cannot capture a structured binding.
                m_made.problems.add(Problems::EmptySide, [&path, number = number, side = side] {
                    return QCoreApplication::translate("pelmar-words", "%1:%2: the %3 side is empty")
                        .arg(path)
                        .arg(number)
                        .arg(QCoreApplication::translate("pelmar-words", side));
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
    const QList<QStringList> sample = FirstRows(source, table.separator, table.start, SampleRows);
    const QStringList firstRow = sample.value(0);
    const GivenColumns given{ColumnNumber(m_options.englishColumn, anki.columns, firstRow, path),
                             ColumnNumber(m_options.japaneseColumn, anki.columns, firstRow, path)};
    // Anki's "#columns:" line is the header: its rows have none.
    const std::optional<bool> header =
        anki.columns.isEmpty() ? m_options.header : m_options.header.value_or(false);
    const QList<int> fields = FieldColumns(anki, sample);
    const ColumnChoice choice = ChooseColumns(sample, fields, given, header);
    QStringList headings;
    for (int column = 1; column <= fields.constLast(); ++column)
        headings.append(choice.header ? firstRow.value(column - 1).simplified() : QString());
    if (!choice.doubt.isEmpty())
        RefuseDoubt(path, choice, firstRow, headings);
    if (m_made.headings.isEmpty())
        m_made.headings = headings;
    m_made.notes.append(ColumnsNote(path, choice, sample.value(0), m_options));
    table.header = choice.header;
    table.englishColumn = choice.english;
    table.japaneseColumn = choice.japanese;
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
            throw Exception(QCoreApplication::translate(
                                "pelmar-words", "%1: column %2 is empty in every row; --columns names "
                                                "the English and the Japanese column")
                                .arg(path, ColumnLetter(column)));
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
    if (header.title.isEmpty() && m_sheetTitle)
        header.title = UnicodeToSjis(*m_sheetTitle); // a default, as the file name is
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
            return QCoreApplication::translate("pelmar-words",
                                               "%1: too few pairs (%2); the quiz needs at least four")
                .arg(m_options.inputs.join(QStringLiteral(", ")))
                .arg(m_made.pairs);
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
