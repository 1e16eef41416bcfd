// The CSV/TSV reader of pelmar-words: text made of the characters that matter (separators,
// quotes, line breaks, blanks, letters, a character outside the BMP) reads as a plain
// RFC 4180 reader written here reads it, every character of a field stands where the field
// says it stood, and any bytes at all are read or refused with the library's Exception.

#include "Exceptions.h"
#include "TableImport.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <QStringList>

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

namespace {
// Ends the run as a crash. An Exception would not do, since the callers below catch those as
// refusals.
[[noreturn]] void Fail(const char *what)
{
    std::fprintf(stderr, "mismatch: %s\n", what);
    std::abort();
}

using Row = std::vector<std::u16string>;

// Rows of the text, or nothing for a quoted field that never ends.
std::optional<std::vector<Row>> ReferenceRows(const std::u16string &text, char16_t separator)
{
    std::vector<Row> rows;
    size_t i = 0;
    // A line break at the very end starts no further row, and an empty text has none. A separator
    // at the end does leave one more empty field: "a," is a row of two.
    while (i < text.size()) {
        Row row;
        while (true) {
            std::u16string field;
            // A quote opens a quoted field only as the field's first character; anywhere later it
            // is ordinary text.
            if (i < text.size() && text[i] == u'"') {
                ++i;
                while (true) {
                    if (i >= text.size())
                        return std::nullopt;
                    if (text[i] == u'"') {
                        // Two quotes inside a quoted field stand for one, so "a""b" in quotes
                        // reads as a"b. A single one closes the field.
                        if (i + 1 < text.size() && text[i + 1] == u'"') {
                            field += u'"';
                            i += 2;
                            continue;
                        }
                        ++i;
                        break;
                    }
                    field += text[i++];
                }
            }
            // This reads an unquoted field whole, and also whatever follows a closing quote: "a"b
            // gives ab.
            while (i < text.size() && text[i] != separator && text[i] != u'\n' && text[i] != u'\r')
                field += text[i++];
            row.push_back(field);
            if (i >= text.size())
                break;
            const char16_t c = text[i++];
            if (c == separator)
                continue;
            // CR LF is one break. A CR alone ends the row as well.
            if (c == u'\r' && i < text.size() && text[i] == u'\n')
                ++i;
            break;
        }
        rows.push_back(row);
    }
    return rows;
}

// True for an empty field too, so a row of separators alone counts as blank.
bool Blank(const std::u16string &field)
{
    for (char16_t c : field)
        if (c != u' ' && c != u'\t' && c != u'\r' && c != u'\n')
            return false;
    return true;
}

std::u16string Of(const QString &text)
{
    return std::u16string(reinterpret_cast<const char16_t *>(text.utf16()), size_t(text.size()));
}

void CheckPlaces(const SourceText &source, const Field &field)
{
    // The bounds are tested first, because at() must not be given an index outside the text. For a
    // doubled quote, either of the two characters satisfies the check.
    for (qsizetype i = 0; i < field.text.size(); ++i)
        if (const qsizetype at = field.originOf(i);
            at < 0 || at >= source.text().size() || source.text().at(at) != field.text.at(i))
            Fail("a field's character is not where the field says it stood");
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzedDataProvider input(data, size);
    if (input.ConsumeBool()) {
        // Any bytes: read, or refused with the library's message.
        const std::string raw = input.ConsumeRemainingBytesAsString();
        // Only Exception is an accepted refusal; anything else thrown leaves the function and ends
        // the run. The rows are not compared with ReferenceRows here, just the places of their
        // characters.
        try {
            const SourceText source(QStringLiteral("any.csv"), QByteArray(raw.data(), qsizetype(raw.size())));
            TableOptions options;
            options.separator = SeparatorFor(QStringLiteral("any"), source.text());
            ReadTable(source, options, [&](const SourcePair &pair) {
                CheckPlaces(source, pair.english);
                CheckPlaces(source, pair.japanese);
            });
        } catch (const Exception &) {
        }
        return 0;
    }

    static const char16_t alphabet[] = u",\t\"\r\n a\u00e9\u3042";
    const bool tabs = input.ConsumeBool();
    std::u16string text;
    while (input.remaining_bytes() > 0) {
        // The array has ten entries, since the literal's closing zero counts: a pick of 19 has
        // remainder 8 by 11 and 9 by 10, and so adds U+0000. A pick of 10 adds the character of
        // two units.
        const uint8_t pick = input.ConsumeIntegral<uint8_t>();
        if (pick % 11 == 10)
            text += u"\U0001F600"; // two UTF-16 units, one character
        else
            text += alphabet[pick % 10];
    }
    const QString qtext = QString::fromUtf16(text.data(), qsizetype(text.size()));
    const SourceText source(QStringLiteral("list.csv"), qtext.toUtf8());
    // The rows below are compared with a model built from text, which means something only if the
    // source holds the same units.
    if (Of(source.text()) != text)
        Fail("the text did not decode as written");
    TableOptions options;
    options.separator = tabs ? u'\t' : u',';
    const auto reference = ReferenceRows(text, options.separator.unicode());
    QList<SourcePair> pairs;
    try {
        ReadTable(source, options, [&](const SourcePair &pair) { pairs.append(pair); });
    } catch (const Exception &) {
        // A refusal is right only where the model found an unclosed quote. Pairs gathered before
        // the throw are left unused.
        if (reference)
            Fail("a table refused that reads");
        return 0;
    }
    if (!reference)
        Fail("a quoted field that never ends was read");
    // ReadTable is expected to give no pair for a row whose fields are all blank, so the model
    // drops those rows before counting.
    std::vector<Row> kept;
    for (const Row &row : *reference) {
        bool blank = true;
        for (const std::u16string &field : row)
            blank = blank && Blank(field);
        if (!blank)
            kept.push_back(row);
    }
    if (size_t(pairs.size()) != kept.size())
        Fail("a different number of rows");
    for (size_t r = 0; r < kept.size(); ++r) {
        const SourcePair &pair = pairs.at(qsizetype(r));
        // A row may be shorter than two fields; the missing ones must read as empty. Fields after
        // the second are not compared.
        const std::u16string english = kept[r].size() > 0 ? kept[r][0] : std::u16string();
        const std::u16string japanese = kept[r].size() > 1 ? kept[r][1] : std::u16string();
        if (Of(pair.english.text) != english || Of(pair.japanese.text) != japanese)
            Fail("a field read differently");
        CheckPlaces(source, pair.english);
        CheckPlaces(source, pair.japanese);
    }
    return 0;
}
