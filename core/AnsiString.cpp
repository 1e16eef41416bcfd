#include "AnsiString.h"

#include <QStringDecoder>
#include <QStringEncoder>

AnsiString operator""_sjis(const char *utf8, size_t length)
{
    return UnicodeToSjis(QString::fromUtf8(utf8, qsizetype(length)));
}

QString SjisToUnicode(const AnsiString &bytes)
{
    QStringDecoder decoder("CP932");
    return decoder.decode(bytes);
}

AnsiString UnicodeToSjis(const QString &text)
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
        const bool pair = text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate();
        const QString character = text.mid(i, pair ? 2 : 1);
        QStringEncoder single("CP932", QStringConverter::Flag::Stateless);
        const AnsiString bytes = single.encode(character);
        result += single.hasError() || SjisToUnicode(bytes) != character ? AnsiString("?") : bytes;
        i += character.size();
    }
    return result;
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
