// The look-alike table of pelmar-words: text of characters near the table's and around it
// comes out as a reference map says, one character for one, with the count and the pairs in
// the order first met. The map is derived here from ICU's own tables: each code of JIS X 0208
// that the JIS mapping (EUC-JP, ibm-33722) reads as a character code page 932 cannot write,
// where the Windows mapping reads another; plus the Latin-1 signs Windows reads as full-width.

#include "AnsiString.h"
#include "LookAlikes.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <QHash>
#include <QStringDecoder>

#include <cstdio>
#include <cstdlib>

namespace {
[[noreturn]] void Fail(const char *what)
{
    std::fprintf(stderr, "mismatch: %s\n", what);
    std::abort();
}

QHash<char16_t, char16_t> DerivedMap()
{
    QHash<char16_t, char16_t> map;
    QStringDecoder jis("ibm-33722", QStringConverter::Flag::Stateless);
    QStringDecoder windows("CP932", QStringConverter::Flag::Stateless);
    if (!jis.isValid() || !windows.isValid())
        Fail("the converters are missing");
    for (int row = 1; row <= 84; ++row) {
        for (int cell = 1; cell <= 94; ++cell) {
            const char euc[2] = {char(row + 0xA0), char(cell + 0xA0)};
            const int j1 = row + 0x20, j2 = cell + 0x20;
            const char sjis[2] = {char((j1 + 1) / 2 + (j1 <= 0x5E ? 0x70 : 0xB0)),
                                  char(j1 % 2 ? j2 + (j2 <= 0x5F ? 0x1F : 0x20) : j2 + 0x7E)};
            const QString j = jis.decode(QByteArrayView(euc, 2));
            const QString w = windows.decode(QByteArrayView(sjis, 2));
            if (j.size() != 1 || w.size() != 1 || j == w || j.at(0) == QChar(QChar::ReplacementCharacter) ||
                w.at(0) == QChar(QChar::ReplacementCharacter))
                continue;
            QList<qsizetype> unheld;
            UnicodeToSjis(j, &unheld);
            if (!unheld.isEmpty())
                map.insert(j.at(0).unicode(), w.at(0).unicode());
        }
    }
    for (const auto &[latin, full] : {std::pair{u'\u00A2', u'\uFFE0'}, std::pair{u'\u00A3', u'\uFFE1'},
                                      std::pair{u'\u00AC', u'\uFFE2'}, std::pair{u'\u00A6', u'\uFFE4'}})
        map.insert(latin, full);
    // The derivation must find the dashes, or it has found nothing.
    if (map.value(u'\u301C') != u'\uFF5E' || map.value(u'\u2212') != u'\uFF0D')
        Fail("the derived map lacks the wave dash or the minus sign");
    return map;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const QHash<char16_t, char16_t> map = DerivedMap();
    static const QList<char16_t> keys = map.keys();
    FuzzedDataProvider input(data, size);
    QString text;
    while (input.remaining_bytes() > 0) {
        const uint8_t pick = input.ConsumeIntegral<uint8_t>();
        if (pick < 128 && !keys.isEmpty())
            text += QChar(keys.at(pick % keys.size()));
        else if (pick < 192) // the neighbours of the table's characters, and their look-alikes
            text += QChar(char16_t(map.value(keys.value(pick % keys.size()), u'a') + (pick % 3) - 1));
        else
            text += QChar(char16_t(input.ConsumeIntegral<uint16_t>()));
    }
    LookAlikesUsed used;
    const QString written = WithCp932LookAlikes(text, used);
    if (written.size() != text.size())
        Fail("a character became more or fewer");
    int count = 0;
    QList<QPair<QChar, QChar>> pairs;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text.at(i).unicode();
        const auto found = map.constFind(c);
        if (found == map.cend()) {
            if (written.at(i) != text.at(i))
                Fail("a character without a look-alike was changed");
            continue;
        }
        if (written.at(i) != QChar(*found))
            Fail("a character was not written as its look-alike");
        ++count;
        const auto pair = qMakePair(QChar(c), QChar(*found));
        if (!pairs.contains(pair))
            pairs.append(pair);
    }
    if (used.count != count || used.pairs != pairs)
        Fail("the count or the pairs differ");
    return 0;
}
