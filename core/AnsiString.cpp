#include "AnsiString.h"

#include <QStringDecoder>
#include <QStringEncoder>

AnsiString operator""_sjis(const char *utf8, size_t length)
{
    return UnicodeToSjis(QString::fromUtf8(utf8, qsizetype(length)));
}

QString SjisToUnicode(const AnsiString &bytes)
{
    // Opening the code page costs more than decoding a caption; one decoder serves every
    // call, started afresh each time (a lead byte left at the end of one text is dropped).
    thread_local QStringDecoder decoder("CP932");
    decoder.resetState();
    return decoder.decode(bytes);
}

QString LiteralAmpersands(QString text)
{
    return text.replace(QLatin1Char('&'), QStringLiteral("&&"));
}

QString ShownText(const AnsiString &bytes)
{
    constexpr qsizetype shownBytes = 4096;
    if (bytes.size() <= shownBytes)
        return SjisToUnicode(bytes);
    // A lead byte and the byte after it are one character.
    const auto isLeadByte = [](uchar byte) {
        return (byte >= 0x81 && byte <= 0x9f) || (byte >= 0xe0 && byte <= 0xfc);
    };
    qsizetype end = 0;
    while (end < shownBytes)
        end += isLeadByte(uchar(bytes.at(end))) ? 2 : 1;
    return SjisToUnicode(bytes.first(end)) + QChar(0x2026);
}

AnsiString UnicodeToSjis(const QString &text, QList<qsizetype> *unheld)
{
    // Stateless: a high surrogate at the end is an error, not held back for a later call.
    // The converter also writes one private-use character (U+F86F) as the bytes of another,
    // so only bytes that read back as the text count as held.
    QStringEncoder encoder("CP932", QStringConverter::Flag::Stateless);
    AnsiString whole = encoder.encode(text);
    if (!encoder.hasError() && SjisToUnicode(whole) == text)
        return whole;

    // ICU substitutes its own byte pair; Windows writes '?'. Go character by character.
    AnsiString result;
    result.reserve(text.size() * 2);
    for (qsizetype i = 0; i < text.size();) {
        // A lone high surrogate is a character of its own: it must not take its neighbour along.
        const bool pair =
            text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate();
        const QString character = text.mid(i, pair ? 2 : 1);
        QStringEncoder single("CP932", QStringConverter::Flag::Stateless);
        const AnsiString bytes = single.encode(character);
        if (single.hasError() || SjisToUnicode(bytes) != character) {
            result += '?';
            if (unheld)
                unheld->append(i);
        } else {
            result += bytes;
        }
        i += character.size();
    }
    return result;
}

QList<qsizetype> InvalidSjisPositions(const AnsiString &bytes)
{
    QList<qsizetype> positions;
    QStringDecoder whole("CP932", QStringConverter::Flag::Stateless);
    const QString decoded = whole.decode(bytes); // the decoder works only when its result is taken
    if (!whole.hasError())
        return positions;
    // Character by character: one byte that reads alone, or a pair that reads as one.
    const auto reads = [&](qsizetype at, qsizetype length) {
        QStringDecoder single("CP932", QStringConverter::Flag::Stateless);
        const QString text = single.decode(QByteArrayView(bytes).sliced(at, length));
        return !single.hasError() && text.size() == 1;
    };
    for (qsizetype at = 0; at < bytes.size();) {
        if (reads(at, 1)) {
            at += 1;
        } else if (at + 1 < bytes.size() && reads(at, 2)) {
            at += 2;
        } else {
            positions.append(at);
            at += 1;
        }
    }
    return positions;
}

AnsiString IntToStr(int value)
{
    return AnsiString::number(value);
}

#include <QDate>
#include <QLocale>

AnsiString DateToStr(const QDate &date)
{
    return UnicodeToSjis(QLocale::system().toString(date, QLocale::ShortFormat));
}
