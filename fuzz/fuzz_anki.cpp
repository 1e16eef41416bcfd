// The Anki export reader of pelmar-words: the "#key:value" lines at its top read as a plain
// reader written here reads them, and a field's HTML made plain text as a naive reference
// (each '<' looks for its '>', each '&' for its ';') makes it, every character kept with a place
// inside the field, in order. The reference may take quadratic time; the reader may not.

#include "AnkiExport.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {
// Ends in abort(), which libFuzzer counts as a crash, so the input that caused the mismatch is
// kept and can be replayed.
[[noreturn]] void Fail(const char *what)
{
    std::fprintf(stderr, "mismatch: %s\n", what);
    std::abort();
}

// The length is passed along with the pointer, so a NUL inside the text does not cut the copy
// short.
std::u16string Of(const QString &text)
{
    return std::u16string(reinterpret_cast<const char16_t *>(text.utf16()), size_t(text.size()));
}

QString From(const std::u16string &text)
{
    return QString::fromUtf16(text.data(), qsizetype(text.size()));
}

// Only these names can be spelled by the pieces the inputs are made of.
bool Named(const std::u16string &name, char16_t &c)
{
    static const struct
    {
        // "nbsp" gives the plain blank, as Reference does for the code 0xA0, so both spellings
        // come out the same.
        const char16_t *name;
        char16_t c;
    } names[] = {{u"amp", u'&'}, {u"lt", u'<'}, {u"gt", u'>'}, {u"quot", u'"'}, {u"nbsp", u' '}};
    for (const auto &[n, value] : names)
        if (name == n) {
            c = value;
            return true;
        }
    return false;
}

// The reference's reading of "&...;" at i: the characters, and the length taken; 0 for none.
size_t Reference(const std::u16string &text, size_t i, std::u16string &out)
{
    // The ';' may stand at most 12 units after the '&', so a name has at most 11. For "&amp;" at
    // i, end stops at i + 4, the name is the 3 units between, and 5 units are taken.
    size_t end = i + 1;
    while (end < text.size() && end - i <= 12 && text[end] != u';')
        ++end;
    if (end >= text.size() || end - i > 12)
        return 0;
    const std::u16string name = text.substr(i + 1, end - i - 1);
    if (!name.empty() && name[0] == u'#') {
        const bool hex = name.size() > 1 && (name[1] == u'x' || name[1] == u'X');
        const std::u16string digits = name.substr(hex ? 2 : 1);
        // "&#;" and "&#x;" have no digits and are no reference: the caller then keeps the '&' as
        // text.
        if (digits.empty())
            return 0;
        unsigned long long code = 0;
        for (char16_t d : digits) {
            int value = -1;
            if (d >= u'0' && d <= u'9')
                value = d - u'0';
            else if (hex && d >= u'a' && d <= u'f')
                value = d - u'a' + 10;
            else if (hex && d >= u'A' && d <= u'F')
                value = d - u'A' + 10;
            if (value < 0)
                return 0;
            code = code * (hex ? 16 : 10) + unsigned(value);
            // Tested after each digit, so code is still small before the next multiplication and
            // cannot overflow, however many digits follow.
            if (code > 0x10FFFF)
                return 0;
        }
        // NUL and lone surrogates are no characters; such a reference stays in the text as it was
        // spelled.
        if (code == 0 || (code >= 0xD800 && code <= 0xDFFF))
            return 0;
        if (code == 0xA0)
            code = u' ';
        // Beyond the basic plane the character is written as a surrogate pair: for 0x1F600 the
        // rest is 0xF600, which gives 0xD83D and 0xDE00.
        if (code > 0xFFFF) {
            out += char16_t(0xD800 + ((code - 0x10000) >> 10));
            out += char16_t(0xDC00 + ((code - 0x10000) & 0x3FF));
        } else {
            out += char16_t(code);
        }
        return end - i + 1;
    }
    char16_t c = 0;
    if (!Named(name, c))
        return 0;
    out += c;
    return end - i + 1;
}

// Takes what stands between '<' and '>'. A leading '/' is skipped, so closing tags count too, and
// the name ends at the first unit that is no ASCII letter or digit: "br/" is "br", while " br" has
// an empty name and breaks nothing.
bool Breaking(const std::u16string &tag)
{
    size_t k = !tag.empty() && tag[0] == u'/' ? 1 : 0;
    std::u16string name;
    for (; k < tag.size() && ((tag[k] >= u'a' && tag[k] <= u'z') || (tag[k] >= u'A' && tag[k] <= u'Z') ||
                              (tag[k] >= u'0' && tag[k] <= u'9'));
         ++k)
        name += char16_t(tag[k] >= u'A' && tag[k] <= u'Z' ? tag[k] + 32 : tag[k]);
    // A letter beyond ASCII ends no name early: the pieces hold none but 'あ', which is one.
    if (k < tag.size() && tag[k] == u'あ')
        return false;
    return name == u"br" || name == u"div" || name == u"p" || name == u"li" || name == u"tr" || name == u"td";
}

// Works in two passes: tags and references first, blanks second. Thus "a<br>b" becomes "a b", but
// "a<b>b" becomes "ab". Characters made by a reference go straight to raw and are not looked at
// again, so "&lt;br>" stays the text "<br>".
std::u16string ReferencePlain(const std::u16string &html)
{
    std::u16string raw; // before blanks are collapsed
    for (size_t i = 0; i < html.size();) {
        if (html[i] == u'<') {
            const size_t end = html.find(u'>', i);
            if (end != std::u16string::npos) {
                if (Breaking(html.substr(i + 1, end - i - 1)))
                    raw += u' ';
                i = end + 1;
                continue;
            }
        } else if (html[i] == u'&') {
            if (const size_t taken = Reference(html, i, raw)) {
                i += taken;
                continue;
            }
        }
        // Also reached by a '<' with no '>' after it and by an '&' that starts no reference; both
        // are kept as they are.
        raw += html[i++];
    }
    std::u16string plain;
    bool blank = false;
    for (char16_t c : raw) {
        if (QChar(c).isSpace()) {
            // A blank is only remembered here, and written when another character follows. Leading
            // blanks are dropped because plain is still empty, trailing ones because nothing comes
            // after: " a \t b " gives "a b".
            blank = blank || !plain.empty();
            continue;
        }
        if (blank)
            plain += u' ';
        blank = false;
        plain += c;
    }
    return plain;
}

void CheckHtml(FuzzedDataProvider &input)
{
    static const char16_t *const pieces[] = {
        u"<",  u">",  u"&",   u";",   u"#",  u"x",          u"a",    u"b",  u"r",  u"p",  u"/",
        u"br", u"td", u"div", u"amp", u"lt", u"nbsp",       u"quot", u" ",  u"\t", u"\n", u"\u3000",
        u"あ", u"1",  u"0",   u"6",   u"F",  u"\U0001F600", u"li",   u"gt", u"9"};
    std::u16string html;
    while (input.remaining_bytes() > 0)
        html += pieces[input.ConsumeIntegralInRange<size_t>(0, std::size(pieces) - 1)];
    Field field;
    field.append(From(html), 0);
    const Field plain = PlainTextOfHtml(field);
    if (Of(plain.text) != ReferencePlain(html))
        Fail("the plain text differs from the reference's");
    qsizetype last = 0;
    for (qsizetype k = 0; k < plain.text.size(); ++k) {
        const qsizetype at = plain.originOf(k);
        // Equal places are allowed, since one reference such as "&#x1F600;" makes two units.
        if (at < last || at >= qsizetype(html.size()))
            Fail("a character's place is out of order or outside the field");
        last = at;
    }
}

struct ReferenceHeader
{
    size_t rowsStart = 0;
    int separator = -1; // none
    bool html = false;
    std::vector<std::u16string> columns;
    std::vector<int> notFields;
};

std::u16string Lower(std::u16string text)
{
    for (char16_t &c : text)
        if (c >= u'A' && c <= u'Z')
            c = char16_t(c + 32);
    return text;
}

std::u16string Trimmed(const std::u16string &text)
{
    size_t from = 0, to = text.size();
    while (from < to && QChar(text[from]).isSpace())
        ++from;
    while (to > from && QChar(text[to - 1]).isSpace())
        --to;
    return text.substr(from, to - from);
}

ReferenceHeader ReferenceRead(const std::u16string &text)
{
    ReferenceHeader header;
    while (header.rowsStart < text.size() && text[header.rowsStart] == u'#') {
        // Every break below leaves rowsStart at the line being looked at, so a line that is no
        // header counts as the first row.
        size_t end = text.find(u'\n', header.rowsStart);
        if (end == std::u16string::npos)
            end = text.size();
        std::u16string line = text.substr(header.rowsStart + 1, end - header.rowsStart - 1);
        if (!line.empty() && line.back() == u'\r')
            line.pop_back();
        const size_t colon = line.find(u':');
        if (colon == std::u16string::npos)
            break;
        const std::u16string key = Lower(Trimmed(line.substr(0, colon)));
        const std::u16string value = line.substr(colon + 1);
        // The blank is part of the ending: "tags column" matches, a key of "column" alone does
        // not.
        const bool column = key.size() >= 7 && key.compare(key.size() - 7, 7, u" column") == 0;
        if (key == u"separator") {
            const std::u16string name = Lower(Trimmed(value));
            // A name is matched without regard to case, but a single character is taken as typed.
            // Anything else, such as "xy" or a tab that trimming removes, sets -1 and so undoes an
            // earlier separator.
            header.separator = name == u"tab"               ? u'\t'
                               : name == u"comma"           ? u','
                               : name == u"semicolon"       ? u';'
                               : name == u"space"           ? u' '
                               : name == u"pipe"            ? u'|'
                               : name == u"colon"           ? u':'
                               : Trimmed(value).size() == 1 ? Trimmed(value)[0]
                                                            : -1;
        } else if (key == u"html") {
            header.html = Lower(Trimmed(value)) == u"true";
        } else if (key == u"columns") {
            header.columns.clear();
            // Only a separator line above this one counts. "#columns:a;b;c" is three names after
            // "#separator:;", but one name when no separator has been set.
            const char16_t separator = header.separator >= 0 ? char16_t(header.separator) : u'\t';
            size_t from = 0;
            // Runs one past the end so that the last name is added too; an empty value gives one
            // empty name.
            for (size_t k = 0; k <= value.size(); ++k)
                if (k == value.size() || value[k] == separator) {
                    header.columns.push_back(value.substr(from, k - from));
                    from = k + 1;
                }
        } else if (column) {
            // toInt gives 0 for text that is no number, so "#guid column:x" still adds an entry.
            header.notFields.push_back(
                QString::fromUtf16(Trimmed(value).data(), qsizetype(Trimmed(value).size())).toInt());
        } else if (key != u"tags" && key != u"deck" && key != u"notetype") {
            break;
        }
        // When the last line has no line feed, this is one more than the text's size. CheckHeader
        // expects exactly that from the reader, and the loop tests the size before it indexes.
        header.rowsStart = end + 1;
    }
    return header;
}

void CheckHeader(FuzzedDataProvider &input)
{
    static const char16_t *const lines[] = {
        u"#separator:tab",    u"#separator:Comma", u"#separator:;",
        u"#separator: pipe ", u"#separator:xy",    u"#html:true",
        u"#HTML: TRUE",       u"#html:false",      u"#columns:Front\tBack",
        u"#columns:a;b;c",    u"#tags column:3",   u"#deck column: 2",
        u"#notetype:Basic",   u"#deck:Words",      u"#foo:bar",
        u"#no colon",         u"apple\tりんご",    u"#",
        u"#separator:\t",     u"#guid column:x"};
    std::u16string text;
    while (input.remaining_bytes() > 0) {
        text += lines[input.ConsumeIntegralInRange<size_t>(0, std::size(lines) - 1)];
        // A line and a break take a byte each, so an odd number of bytes leaves the last line
        // without a break and an even number ends it with one.
        if (input.remaining_bytes() > 0)
            text += input.ConsumeBool() ? u"\r\n" : u"\n";
    }
    const AnkiHeader read = ReadAnkiHeader(From(text));
    const ReferenceHeader expected = ReferenceRead(text);
    if (size_t(read.rowsStart) != expected.rowsStart)
        Fail("the rows start elsewhere");
    if ((read.separator ? int(read.separator->unicode()) : -1) != expected.separator)
        Fail("another separator");
    if (read.html != expected.html)
        Fail("html read differently");
    // The sizes are compared first, so the loop below cannot index past the reader's list.
    if (size_t(read.columns.size()) != expected.columns.size())
        Fail("another number of column names");
    for (size_t k = 0; k < expected.columns.size(); ++k)
        if (Of(read.columns.at(qsizetype(k))) != expected.columns[k])
            Fail("a column name read differently");
    if (std::vector<int>(read.notAFieldColumns.begin(), read.notAFieldColumns.end()) != expected.notFields)
        Fail("other columns left out");
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzedDataProvider input(data, size);
    // One byte chooses the check and the rest feeds it. An empty input reads as false and checks
    // the header of an empty text.
    if (input.ConsumeBool())
        CheckHtml(input);
    else
        CheckHeader(input);
    return 0;
}
