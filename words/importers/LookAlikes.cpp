#include "LookAlikes.h"

#include <QCoreApplication>

namespace {
// The JIS X 0208 mapping of a code page 932 character against Microsoft's.
const struct
{
    char16_t jis;
    char16_t windows;
} Pairs[] = {
    {0x2014, 0x2015}, // EM DASH: 0x815C
    {0x301C, 0xFF5E}, // WAVE DASH: 0x8160
    {0x2016, 0x2225}, // DOUBLE VERTICAL LINE: 0x8161
    {0x2212, 0xFF0D}, // MINUS SIGN: 0x817C
    {0x00A2, 0xFFE0}, // CENT SIGN: 0x8191
    {0x00A3, 0xFFE1}, // POUND SIGN: 0x8192
    {0x00AC, 0xFFE2}, // NOT SIGN: 0x81CA
    {0x00A6, 0xFFE4}, // BROKEN BAR: 0xFA55
};
} // namespace

QString WithCp932LookAlikes(const QString &text, LookAlikesUsed &used)
{
    QString result = text; // shared until a look-alike is written: most texts have none
    for (qsizetype i = 0; i < text.size(); ++i) {
        for (const auto &[jis, windows] : Pairs) {
            if (text.at(i) != QChar(jis))
                continue;
            const auto pair = qMakePair(QChar(jis), QChar(windows));
            if (!used.pairs.contains(pair))
                used.pairs.append(pair);
            ++used.count;
            result[i] = QChar(windows);
            break;
        }
    }
    return result;
}

QString LookAlikesUsed::summary() const
{
    QStringList shown;
    for (const auto &[from, to] : pairs)
        shown.append(QString(from) + QChar(0x2192) + QString(to));
    return (count == 1 ? QCoreApplication::translate("pelmar-words",
                                                     "%1 character written as its Shift-JIS look-alike: %2")
                       : QCoreApplication::translate(
                             "pelmar-words", "%1 characters written as their Shift-JIS look-alikes: %2"))
        .arg(count)
        .arg(shown.join(u' '));
}
