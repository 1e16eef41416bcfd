// Code page 932 both ways. Bytes made of ASCII, half-width katakana and the double-byte rows
// that hold each character once decode and encode back to the same bytes. Any text encodes
// to bytes that decode back to the same characters, each one kept or turned into '?'. The
// tables read and write as the converter does, with each fast path held.

#include "AnsiString.h"
#include "FastPaths.h"
#include "ReferenceCp932.h"

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {
[[noreturn]] void Fail(const char *what)
{
    std::fprintf(stderr, "mismatch: %s\n", what);
    std::abort();
}

bool IsTrail(unsigned char c)
{
    return (c >= 0x40 && c <= 0x7e) || (c >= 0x80 && c <= 0xfc);
}

// Rows 0x85-0x87 and 0xeb-0xfc repeat characters of other rows or belong to the user, so a
// character read from them may come back as another pair of bytes.
bool IsSingleMeaningLead(unsigned char c)
{
    return (c >= 0x81 && c <= 0x84) || (c >= 0x88 && c <= 0x9f) || (c >= 0xe0 && c <= 0xea);
}

bool OnlySingleMeaningCharacters(const QByteArray &bytes)
{
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const auto c = static_cast<unsigned char>(bytes[i]);
        if (c < 0x80 || (c >= 0xa1 && c <= 0xdf))
            continue;
        if (!IsSingleMeaningLead(c) || i + 1 == bytes.size() ||
            !IsTrail(static_cast<unsigned char>(bytes[i + 1])))
            return false;
        ++i;
    }
    return true;
}

// Characters, with a surrogate pair as one and a lone surrogate as one of its own.
std::vector<char32_t> Characters(const QString &text)
{
    std::vector<char32_t> characters;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar unit = text.at(i);
        if (unit.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            characters.push_back(QChar::surrogateToUcs4(unit, text.at(i + 1)));
            ++i;
        } else {
            characters.push_back(unit.unicode());
        }
    }
    return characters;
}

void CheckTextRoundTrip(const QString &text)
{
    QList<qsizetype> unheld, referenceUnheld;
    if (UnicodeToSjis(text, &unheld) != ReferenceUnicodeToSjis(text, &referenceUnheld) ||
        unheld != referenceUnheld)
        Fail("text written otherwise than the converter writes it");
    const std::vector<char32_t> before = Characters(text);
    const std::vector<char32_t> after = Characters(SjisToUnicode(UnicodeToSjis(text)));
    if (before.size() != after.size())
        Fail("text came back with another number of characters");
    for (size_t i = 0; i < before.size(); ++i)
        if (after[i] != before[i] && after[i] != U'?')
            Fail("a character came back as another one, not as '?'");
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));

    HoldFastPath(size % 2 ? FastPath::Plain : FastPath::Widest);
    const QString decoded = SjisToUnicode(bytes);
    if (decoded != ReferenceSjisToUnicode(bytes))
        Fail("bytes read otherwise than the converter reads them");
    const QList<qsizetype> invalid = InvalidSjisPositions(bytes);
    if (invalid != ReferenceInvalidPositions(bytes))
        Fail("unreadable bytes found elsewhere than the converter finds them");
    if (invalid.isEmpty() && OnlySingleMeaningCharacters(bytes) && UnicodeToSjis(decoded) != bytes)
        Fail("bytes did not come back the same");
    CheckTextRoundTrip(decoded);

    // The same input as UTF-16 code units, lone surrogates and all.
    QString text;
    for (size_t i = 0; i + 1 < size; i += 2)
        text.append(QChar(char16_t(data[i] | data[i + 1] << 8)));
    CheckTextRoundTrip(text);
    return 0;
}
