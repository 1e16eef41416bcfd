/*
 * Converts text between code page 932 bytes and QString through the one shared set of Cp932
 * tables, built at the first conversion. Text bound for controls is also shortened or has its
 * ampersands handled here.
 */
#include "AnsiString.h"

#include "Cp932.h"

AnsiString operator""_sjis(const char *utf8, size_t length)
{
    return UnicodeToSjis(QString::fromUtf8(utf8, qsizetype(length)));
}

QString SjisToUnicode(const AnsiString &bytes)
{
    return Cp932::Tables().Decode(bytes);
}

QString LiteralAmpersands(QString text)
{
    return text.replace(QLatin1Char('&'), QStringLiteral("&&"));
}

QString WithoutMnemonic(const QString &text)
{
    QString result;
    result.reserve(text.size());
    for (qsizetype k = 0; k < text.size(); ++k) {
        // The character after a skipped '&' is copied unchecked, so "&&A" gives "&A"; an '&' that
        // ends the text stays.
        if (text.at(k) == QLatin1Char('&') && k + 1 < text.size())
            ++k;
        result += text.at(k);
    }
    return result;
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
    // Walked from the start because a trail byte can look like a lead. A lead at 4095 makes end
    // 4097, still within bytes, which holds at least 4097 here.
    while (end < shownBytes)
        end += isLeadByte(uchar(bytes.at(end))) ? 2 : 1;
    return SjisToUnicode(bytes.first(end)) + QChar(0x2026);
}

AnsiString UnicodeToSjis(const QString &text, QList<qsizetype> *unheld)
{
    return Cp932::Tables().Encode(text, unheld);
}

QList<qsizetype> InvalidSjisPositions(const AnsiString &bytes)
{
    return Cp932::Tables().InvalidPositions(bytes);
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
