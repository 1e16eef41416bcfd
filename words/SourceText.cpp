/*
 * Decodes a word list's bytes to text and maps positions in that text back to a line and column or
 * to a spreadsheet-like cell. The constructor settles the encoding by detection or by the forced
 * choice, checks the bytes and throws through Refuse at the first place that does not read.
 * placeOf then answers for an index into the decoded text. Field carries a piece of that text with
 * its origin, so originOf leads from a character of a field to the index placeOf expects.
 */
#include "SourceText.h"

#include "AnsiString.h"
#include "Exceptions.h"

#include <QStringDecoder>
#include <algorithm>

namespace {
// Where the first byte stands that strict UTF-8 refuses (overlong forms, surrogates, beyond
// U+10FFFF, cut short), or -1.
qsizetype FirstNonUtf8(QByteArrayView bytes)
{
    for (qsizetype i = 0; i < bytes.size();) {
        const uchar lead = uchar(bytes[i]);
        if (lead < 0x80) {
            ++i;
            continue;
        }
        int length = 0;
        char32_t code = 0;
        char32_t least = 0;
        // C0 and C1 could begin nothing but overlong forms, and F5 upwards would lie beyond
        // U+10FFFF, so they fall through to the refusal, as does a continuation byte with no lead.
        // least is the smallest code that needs this many bytes.
        if (lead >= 0xC2 && lead <= 0xDF)
            length = 2, code = lead & 0x1F, least = 0x80;
        else if (lead >= 0xE0 && lead <= 0xEF)
            length = 3, code = lead & 0x0F, least = 0x800;
        else if (lead >= 0xF0 && lead <= 0xF4)
            length = 4, code = lead & 0x07, least = 0x10000;
        else
            return i;
        if (i + length > bytes.size())
            return i;
        for (int k = 1; k < length; ++k) {
            const uchar next = uchar(bytes[i + k]);
            if ((next & 0xC0) != 0x80)
                return i;
            // Each continuation byte adds six bits: E3 81 82 gives 3, then 193, then 12354, which
            // is U+3042.
            code = (code << 6) | (next & 0x3F);
        }
        // E0 80 80 decodes to 0, below its least of 0x800, and ED A0 80 to the surrogate D800;
        // both are refused. The offset returned is that of the lead byte.
        if (code < least || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
            return i;
        i += length;
    }
    return -1;
}

qsizetype FirstNonSjis(const QByteArray &bytes)
{
    return InvalidSjisPositions(bytes).value(0, -1);
}

// CR LF counts once, at its LF, and a CR alone counts as a line end too. A line end at the offset
// itself is not counted, since it belongs to the line it closes.
int LineOfByte(const QByteArray &bytes, qsizetype offset)
{
    int line = 1;
    for (qsizetype i = 0; i < offset; ++i)
        if (bytes.at(i) == '\n' ||
            (bytes.at(i) == '\r' && (i + 1 == bytes.size() || bytes.at(i + 1) != '\n')))
            ++line;
    return line;
}

const char Advice[] = "save the list as UTF-8, or name its encoding with "
                      "--encoding utf-8|utf-16|cp932";

// The offset must lie inside bytes, because the byte there is read for the message. It does not
// return, so the constructor needs no way out after a call.
[[noreturn]] void Refuse(const QString &file, const QByteArray &bytes, qsizetype offset, const QString &what)
{
    throw Exception(QStringLiteral("%1:%2: byte 0x%3 at offset %4 %5; %6")
                        .arg(file)
                        .arg(LineOfByte(bytes, offset))
                        .arg(QString::number(uchar(bytes.at(offset)), 16).toUpper().rightJustified(2, u'0'))
                        .arg(offset)
                        .arg(what, QLatin1String(Advice)));
}
} // namespace

std::optional<TextEncoding> EncodingNamed(const QString &name)
{
    // Case, hyphens and underscores do not matter: "Shift_JIS" becomes "shiftjis". An unknown name
    // gives an empty result for the caller to handle.
    const QString key = name.toLower().remove(u'-').remove(u'_');
    if (key == QLatin1String("utf8"))
        return TextEncoding::Utf8;
    if (key == QLatin1String("utf16"))
        return TextEncoding::Utf16;
    if (key == QLatin1String("cp932") || key == QLatin1String("shiftjis") || key == QLatin1String("sjis"))
        return TextEncoding::Cp932;
    return std::nullopt;
}

QString DetectedEncoding::name() const
{
    // Asked first because utf holds no meaningful value for code page 932.
    if (encoding == TextEncoding::Cp932)
        return QStringLiteral("Shift-JIS (code page 932)");
    const QString utf = QString::fromLatin1(QStringConverter::nameForEncoding(this->utf));
    return byteOrderMark ? utf + QStringLiteral(" with a byte order mark") : utf;
}

std::optional<DetectedEncoding> DetectUnicode(const QByteArray &bytes)
{
    // A mark settles the encoding without a look at the bytes after it; the constructor checks
    // those later. Empty input and plain ASCII have no mark and pass as UTF-8.
    if (const auto marked = QStringConverter::encodingForData(bytes)) {
        const bool utf8 = *marked == QStringConverter::Utf8;
        return DetectedEncoding{utf8 ? TextEncoding::Utf8 : TextEncoding::Utf16, *marked, true};
    }
    if (FirstNonUtf8(bytes) < 0)
        return DetectedEncoding{TextEncoding::Utf8, QStringConverter::Utf8, false};
    return std::nullopt;
}

std::optional<DetectedEncoding> DetectEncoding(const QByteArray &bytes)
{
    // UTF-8 is tried first because its multi-byte text can also happen to read as code page 932,
    // while Japanese text in code page 932 seldom passes as strict UTF-8.
    if (const auto unicode = DetectUnicode(bytes))
        return unicode;
    // Stateless makes a character cut off at the end an error instead of something kept for a next
    // call.
    QStringDecoder sjis("CP932", QStringConverter::Flag::Stateless);
    // The decoder works only when its result is taken.
    [[maybe_unused]] const QString text = sjis.decode(bytes);
    if (!sjis.hasError())
        return DetectedEncoding{TextEncoding::Cp932, QStringConverter::Utf8, false};
    return std::nullopt;
}

SourceText::SourceText(const QString &file, const QByteArray &bytes, std::optional<TextEncoding> forced)
    : m_file(file)
{
    std::optional<DetectedEncoding> detected = DetectEncoding(bytes);
    // If detection agrees with the forced encoding its result stands, byte order mark included.
    if (forced && (!detected || detected->encoding != *forced)) {
        // A byte order mark counts only when it is one of the named encoding.
        auto marked = QStringConverter::encodingForData(bytes);
        const bool utf16 = marked == QStringConverter::Utf16LE || marked == QStringConverter::Utf16BE;
        // Forcing UTF-8 on bytes that begin with a UTF-16 mark drops the mark, and the bytes are
        // then refused at offset 0.
        if (marked && (*forced == TextEncoding::Utf16) != utf16)
            marked.reset();
        // UTF-16 without a mark is taken as little-endian. Detection does not find such text by
        // itself, so it has to be forced.
        const QStringConverter::Encoding utf = marked.value_or(
            *forced == TextEncoding::Utf16 ? QStringConverter::Utf16LE : QStringConverter::Utf8);
        detected = DetectedEncoding{*forced, utf, marked.has_value()};
    }
    if (!detected) {
        // The encoding that read further is the likelier one, so its failure is reported: failures
        // at 3 and 40 give 40. UTF-8 has failed by now, so the result is not negative.
        const qsizetype offset = std::max(FirstNonUtf8(bytes), FirstNonSjis(bytes));
        Refuse(file, bytes, offset,
               QStringLiteral("reads neither as UTF-8 nor as Shift-JIS (code page 932)"));
    }
    m_encodingName = detected->name();

    if (detected->encoding == TextEncoding::Cp932) {
        // Checked before converting, since a forced encoding may not fit the bytes at all.
        if (const qsizetype bad = FirstNonSjis(bytes); bad >= 0)
            Refuse(file, bytes, bad, QStringLiteral("is not Shift-JIS (code page 932)"));
        m_text = SjisToUnicode(bytes);
    } else {
        const qsizetype bom =
            detected->byteOrderMark ? (detected->encoding == TextEncoding::Utf8 ? 3 : 2) : 0;
        if (detected->encoding == TextEncoding::Utf8)
            if (const qsizetype bad = FirstNonUtf8(QByteArrayView(bytes).sliced(bom)); bad >= 0)
                Refuse(file, bytes, bom + bad, QStringLiteral("is not UTF-8"));
        QStringDecoder decoder(detected->utf, QStringConverter::Flag::Stateless);
        m_text = decoder.decode(QByteArrayView(bytes).sliced(bom));
        if (decoder.hasError()) {
            // Two bytes make one UTF-16 unit: a replacement character at index 3 after a mark
            // stands at byte 2 + 2 * 3 = 8. The limit to the last byte keeps the offset inside
            // what Refuse reads.
            const qsizetype bad =
                bom + 2 * std::max<qsizetype>(0, m_text.indexOf(QChar(QChar::ReplacementCharacter)));
            Refuse(file, bytes, std::min(bad, bytes.size() - 1), QStringLiteral("is not UTF-16"));
        }
    }
}

// For text that is already decoded. The cells must be in ascending order of at, because placeOf
// searches them by halving.
SourceText::SourceText(const QString &file, QString text, const QString &readAs, QList<CellStart> cells)
    : m_file(file), m_text(std::move(text)), m_encodingName(readAs), m_cells(std::move(cells))
{}

Place SourceText::placeOf(qsizetype index) const
{
    if (!m_cells.isEmpty()) {
        const auto after = std::upper_bound(m_cells.cbegin(), m_cells.cend(), index,
                                            [](qsizetype i, const CellStart &cell) { return i < cell.at; });
        // The cell before the first one that starts later holds the index: with cells at 0, 5 and
        // 9, index 6 falls in the one at 5. An index ahead of the first cell is given to the
        // first.
        const CellStart &cell = after == m_cells.cbegin() ? *after : *(after - 1);
        return Place{cell.row, cell.column};
    }
    // Built on the first call and kept. The leading 0 means the search below has an entry to step
    // back to.
    if (m_lineStarts.isEmpty()) {
        m_lineStarts.append(0);
        for (qsizetype i = 0; i < m_text.size(); ++i) {
            const QChar c = m_text.at(i);
            if (c == QLatin1Char('\n') ||
                (c == u'\r' && (i + 1 == m_text.size() || m_text.at(i + 1) != u'\n')))
                m_lineStarts.append(i + 1);
        }
    }
    const auto next = std::upper_bound(m_lineStarts.begin(), m_lineStarts.end(), index);
    const int line = int(next - m_lineStarts.begin());
    qsizetype from = *(next - 1);
    int column = 1;
    // Each of a long line's problems counted from the line's start would cost the line each time.
    if (m_lastPlace.line == line && m_lastIndex >= from && m_lastIndex <= index) {
        // Resumes at the place found last when it lies earlier on the same line.
        from = m_lastIndex;
        column = m_lastPlace.column;
    }
    // A surrogate pair is one character, so its second half does not move the column.
    for (qsizetype i = from; i < index; ++i)
        if (!m_text.at(i).isLowSurrogate())
            ++column;
    // Written although the method is const, so two threads must not ask the same object at once.
    m_lastIndex = index;
    m_lastPlace = Place{line, column};
    return m_lastPlace;
}

QString SourceText::placeName(qsizetype index) const
{
    const Place place = placeOf(index);
    if (m_cells.isEmpty())
        return QStringLiteral("%1:%2").arg(place.line).arg(place.column);
    return ColumnLetters(place.column) + QString::number(place.line);
}

QString ColumnLetters(int column)
{
    QString letters;
    // There is no digit for zero, hence the column - 1: 26 gives "Z", 27 "AA" and 28 "AB". Zero or
    // less gives an empty string.
    for (; column > 0; column = (column - 1) / 26)
        letters.prepend(QChar(u'A' + (column - 1) % 26));
    return letters;
}

Field Field::Sharing(const QString &source, qsizetype from, qsizetype length)
{
    Field field;
    // Borrows the characters without copying, so source must outlive the field and stay unchanged.
    field.text = QString::fromRawData(source.constData() + from, length);
    field.m_from = from;
    return field;
}

void Field::append(QStringView piece, qsizetype from)
{
    if (piece.isEmpty())
        return;
    if (text.isEmpty()) {
        m_from = from;
    } else {
        const Run last = m_runs.isEmpty() ? Run{0, m_from} : m_runs.last();
        // A run is added where the source position jumps. "ab" from 10 and "cd" from 12 join on,
        // as 10 + 2 is 12; "ef" from 20 adds Run{4, 20}. This must come before the text grows,
        // because its old size is where the piece begins.
        if (last.from + (text.size() - last.at) != from)
            m_runs.append(Run{text.size(), from});
    }
    text += piece;
}

qsizetype Field::originOf(qsizetype index) const
{
    const auto after = std::upper_bound(m_runs.begin(), m_runs.end(), index,
                                        [](qsizetype i, const Run &run) { return i < run.at; });
    // No run starts at or before the index, so it lies in the first stretch, which m_from covers.
    // With Run{4, 20}, index 5 leads to 20 + 1 = 21.
    if (after == m_runs.begin())
        return m_from + index;
    return (after - 1)->from + (index - (after - 1)->at);
}
