/*
 * Finds the encoding of a block of bytes, turns it into text, and words the message when that
 * fails. DecodeText leads: detection tries a byte order mark, then UTF-8, then Shift-JIS, a forced
 * encoding overrides a different finding, and the bytes then go to the Unicode or the Shift-JIS
 * decoder. A failure travels as a TextBreak whose offset counts from the first byte of the file,
 * mark included. DescribeBreak needs those same bytes again to work out the line and show the
 * byte.
 */
#include "TextEncoding.h"

#include "AnsiString.h"
#include "Cp932.h"

#include <QCoreApplication>
#include <QStringDecoder>
#include <algorithm>

namespace {
struct Utf8Step
{
    int length;    // bytes of the character, 0 when the lead byte is none
    char32_t code; // the lead byte's bits
    // The smallest code that needs this length; a smaller one is an overlong form.
    char32_t least;
};

// C0 and C1 could only begin overlong forms, and F5 upwards only codes beyond U+10FFFF, so they
// are refused here along with the continuation bytes 80 to BF.
Utf8Step Utf8Lead(uchar lead)
{
    if (lead >= 0xC2 && lead <= 0xDF)
        return {2, char32_t(lead & 0x1F), 0x80};
    if (lead >= 0xE0 && lead <= 0xEF)
        return {3, char32_t(lead & 0x0F), 0x800};
    if (lead >= 0xF0 && lead <= 0xF4)
        return {4, char32_t(lead & 0x07), 0x10000};
    return {0, 0, 0};
}

// Whether the bytes from `at` to the end are the start of one UTF-8 character the end cut off.
bool CutShortAt(QByteArrayView bytes, qsizetype at)
{
    // E3 81 at the very end passes: E3 asks for three bytes, two are left, and 81 is a
    // continuation byte. With all three bytes present the fault is another one, and the answer is
    // false.
    const Utf8Step step = Utf8Lead(uchar(bytes[at]));
    if (step.length == 0 || at + step.length <= bytes.size())
        return false;
    for (qsizetype k = at + 1; k < bytes.size(); ++k)
        if ((uchar(bytes[k]) & 0xC0) != 0x80)
            return false;
    return true;
}

// Counted in characters, not bytes: in UTF-16 a byte 0x0A may be half of any character.
int LineOfByte(const QByteArray &bytes, qsizetype offset)
{
    const auto utf16 = QStringConverter::encodingForData(bytes);
    if (utf16 == QStringConverter::Utf16LE || utf16 == QStringConverter::Utf16BE) {
        QStringDecoder decoder(*utf16, QStringConverter::Flag::Stateless);
        // An offset inside a two-byte unit is rounded down, so that only whole units are decoded.
        const QString text = decoder.decode(QByteArrayView(bytes).first(offset - offset % 2));
        // A CR just before the break may be the first half of a CR LF: its line goes on.
        const qsizetype breaks = text.count(u'\n') + text.count(u'\r') - text.count(QStringLiteral("\r\n"));
        return int(breaks - (text.endsWith(u'\r') ? 1 : 0) + 1);
    }
    int line = 1;
    for (qsizetype i = 0; i < offset; ++i)
        if (bytes.at(i) == '\n' ||
            (bytes.at(i) == '\r' && (i + 1 == bytes.size() || bytes.at(i + 1) != '\n')))
            ++line;
    return line;
}

qsizetype ByteOrderMarkLength(const DetectedEncoding &encoding)
{
    if (!encoding.byteOrderMark)
        return 0;
    return encoding.encoding == TextEncoding::Utf8 ? 3 : 2;
}

DecodedText Broken(const DetectedEncoding &encoding, TextBreak::Kind kind, qsizetype offset)
{
    return DecodedText{{}, encoding, TextBreak{kind, offset}};
}

DecodedText DecodeUnicode(const QByteArray &bytes, const DetectedEncoding &encoding)
{
    const qsizetype mark = ByteOrderMarkLength(encoding);
    // The checks below run on the bytes after the mark, so its length is added back to what they
    // find.
    const QByteArrayView body = QByteArrayView(bytes).sliced(mark);
    if (encoding.encoding == TextEncoding::Utf8) {
        if (const qsizetype bad = FirstNonUtf8(body); bad >= 0)
            return Broken(encoding, CutShortAt(body, bad) ? TextBreak::CutShort : TextBreak::NotUtf8,
                          mark + bad);
    } else if (body.size() % 2 != 0) {
        // The odd byte is the last one: five bytes with a mark leave a body of three, and the
        // break is at offset 4.
        return Broken(encoding, TextBreak::CutShort, bytes.size() - 1);
    }
    QStringDecoder decoder(encoding.utf, QStringConverter::Flag::Stateless);
    QString text = decoder.decode(body);
    if (decoder.hasError()) {
        // An index in the text counts two-byte units: a replacement character at index 2 after a
        // mark gives 2 + 2 * 2 = 6. The limits keep the offset within the bytes even when none is
        // found, since DescribeBreak reads the byte there.
        const qsizetype bad =
            mark + 2 * std::max<qsizetype>(0, text.indexOf(QChar(QChar::ReplacementCharacter)));
        return Broken(encoding, TextBreak::NotUtf16, std::min(bad, bytes.size() - 1));
    }
    return DecodedText{std::move(text), encoding, std::nullopt};
}

// What the bytes are taken for when an encoding is named: a byte order mark counts only when
// it is one of that encoding.
DetectedEncoding Forced(const QByteArray &bytes, TextEncoding forced)
{
    auto marked = QStringConverter::encodingForData(bytes);
    const bool utf16 = marked == QStringConverter::Utf16LE || marked == QStringConverter::Utf16BE;
    // Forced to UTF-8, a text that begins FF FE loses its mark here and then breaks at offset 0.
    if (marked && (forced == TextEncoding::Utf16) != utf16)
        marked.reset();
    // The test above lets a UTF-8 mark through for Shift-JIS, which has no mark at all.
    if (forced == TextEncoding::Cp932)
        marked.reset();
    // UTF-16 without a mark is taken as little-endian.
    const QStringConverter::Encoding utf =
        marked.value_or(forced == TextEncoding::Utf16 ? QStringConverter::Utf16LE : QStringConverter::Utf8);
    return DetectedEncoding{forced, utf, marked.has_value()};
}
} // namespace

QString DetectedEncoding::name() const
{
    // Tested first, because for Shift-JIS the utf field holds Utf8 merely as a filler.
    if (encoding == TextEncoding::Cp932)
        return QCoreApplication::translate("pelmar-words", "Shift-JIS (code page 932)");
    const QString name = QString::fromLatin1(QStringConverter::nameForEncoding(utf));
    return byteOrderMark ? QCoreApplication::translate("pelmar-words", "%1 with a byte order mark").arg(name)
                         : name;
}

bool IsShiftJis(QByteArrayView bytes)
{
    return Cp932::Tables().InvalidPositions(bytes).isEmpty();
}

// Returns the offset of the character's lead byte, even when a later byte is at fault; CutShortAt
// relies on this to read the length again from there.
qsizetype FirstNonUtf8(QByteArrayView bytes)
{
    for (qsizetype i = 0; i < bytes.size();) {
        const uchar lead = uchar(bytes[i]);
        if (lead < 0x80) {
            ++i;
            continue;
        }
        const Utf8Step step = Utf8Lead(lead);
        // The length is checked against the end before the loop below reads the following bytes.
        if (step.length == 0 || i + step.length > bytes.size())
            return i;
        char32_t code = step.code;
        for (int k = 1; k < step.length; ++k) {
            const uchar next = uchar(bytes[i + k]);
            if ((next & 0xC0) != 0x80)
                return i;
            // Each continuation byte adds six bits: E3 81 82 goes from 3 to 0xC1 to 0x3042.
            code = (code << 6) | (next & 0x3F);
        }
        // E0 80 80 has the right shape but gives 0, less than the 0x800 that three bytes must
        // reach.
        if (code < step.least || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
            return i;
        i += step.length;
    }
    return -1;
}

// A mark settles the matter without a look at the rest; DecodeUnicode finds any fault there. Empty
// input counts as UTF-8 without a mark.
std::optional<DetectedEncoding> DetectUnicode(QByteArrayView bytes)
{
    if (const auto marked = QStringConverter::encodingForData(bytes)) {
        const bool utf8 = *marked == QStringConverter::Utf8;
        return DetectedEncoding{utf8 ? TextEncoding::Utf8 : TextEncoding::Utf16, *marked, true};
    }
    const qsizetype bad = FirstNonUtf8(bytes);
    // The cut-off text is still called UTF-8, so that DecodeUnicode reports CutShort instead of
    // Shift-JIS being tried.
    if (bad < 0 || CutShortAt(bytes, bad))
        return DetectedEncoding{TextEncoding::Utf8, QStringConverter::Utf8, false};
    return std::nullopt;
}

std::optional<DetectedEncoding> DetectEncoding(QByteArrayView bytes)
{
    if (const auto unicode = DetectUnicode(bytes))
        return unicode;
    if (IsShiftJis(bytes))
        return DetectedEncoding{TextEncoding::Cp932, QStringConverter::Utf8, false};
    return std::nullopt;
}

DecodedText DecodeText(const QByteArray &bytes, std::optional<TextEncoding> forced)
{
    std::optional<DetectedEncoding> detected = DetectEncoding(bytes);
    // When detection agrees with the forced encoding its result stays, and with it the mark and
    // byte order it found.
    if (forced && (!detected || detected->encoding != *forced))
        detected = Forced(bytes, *forced);
    if (!detected) {
        const qsizetype sjis = Cp932::Tables().InvalidPositions(bytes).value(0, -1);
        // Both readings have failed here, so both offsets exist. The farther one is reported: a
        // text that fails as UTF-8 at 3 and as Shift-JIS at 10 gives 10.
        return Broken(DetectedEncoding{TextEncoding::Cp932, QStringConverter::Utf8, false},
                      TextBreak::Neither, std::max(FirstNonUtf8(bytes), sjis));
    }
    if (detected->encoding != TextEncoding::Cp932)
        return DecodeUnicode(bytes, *detected);
    // Matters for a forced Shift-JIS; a detected one has already passed this same test.
    if (const qsizetype bad = Cp932::Tables().InvalidPositions(bytes).value(0, -1); bad >= 0)
        return Broken(*detected, TextBreak::NotShiftJis, bad);
    return DecodedText{SjisToUnicode(bytes), *detected, std::nullopt};
}

// The offset must lie within the bytes, as the byte there is read for every kind but CutShort.
QString DescribeBreak(const QString &file, const QByteArray &bytes, const TextBreak &broken)
{
    const int line = LineOfByte(bytes, broken.offset);
    if (broken.kind == TextBreak::CutShort)
        return QCoreApplication::translate("pelmar-words",
                                           "%1:%2: the file ends inside a character (offset %3): it is "
                                           "Unicode text whose last character is cut short, most likely "
                                           "in copying; copy or save the file again")
            .arg(file)
            .arg(line)
            .arg(broken.offset);
    const char *what = nullptr;
    switch (broken.kind) {
    case TextBreak::NotUtf8:
        // The macro only marks the words for the translation tools; the lookup itself is the last
        // call below.
        what = QT_TRANSLATE_NOOP("pelmar-words", "is not UTF-8");
        break;
    case TextBreak::NotUtf16:
        what = QT_TRANSLATE_NOOP("pelmar-words", "is not UTF-16");
        break;
    case TextBreak::NotShiftJis:
        what = QT_TRANSLATE_NOOP("pelmar-words", "is not Shift-JIS (code page 932)");
        break;
    // Neither lands here, as CutShort has already returned.
    default:
        what = QT_TRANSLATE_NOOP("pelmar-words", "reads neither as UTF-8 nor as Shift-JIS (code page 932)");
        break;
    }
    // The cast to uchar keeps a byte such as E3 from turning negative, and the padding shows 0xA
    // as 0A.
    return QCoreApplication::translate("pelmar-words", "%1:%2: byte 0x%3 at offset %4 %5")
        .arg(file)
        .arg(line)
        .arg(QString::number(uchar(bytes.at(broken.offset)), 16).toUpper().rightJustified(2, u'0'))
        .arg(broken.offset)
        .arg(QCoreApplication::translate("pelmar-words", what));
}
