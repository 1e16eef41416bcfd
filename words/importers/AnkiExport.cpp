/*
 * Strips the header lines from an exported list and turns HTML fields into plain text.
 * ReadAnkiHeader goes down from the top and stops at the first line it does not know, leaving
 * rowsStart there. PlainTextOfHtml walks a field once: tags are dropped, references go through
 * Entity, and what remains passes one filter that folds blanks and records origins. The helpers
 * return nothing for input they do not recognise, and a reference of that sort then stays in the
 * text as written.
 */
#include "AnkiExport.h"

#include <QHash>

#include <optional>
#include <utility>

namespace {
// Names match in any letter case, so "Tab" gives a tab. Any single character stands for itself; a
// longer unknown name or an empty value gives nothing.
std::optional<QChar> SeparatorNamed(const QString &value)
{
    static const QHash<QString, QChar> names{
        {QStringLiteral("tab"), u'\t'},  {QStringLiteral("comma"), u','}, {QStringLiteral("semicolon"), u';'},
        {QStringLiteral("space"), u' '}, {QStringLiteral("pipe"), u'|'},  {QStringLiteral("colon"), u':'}};
    if (const auto found = names.constFind(value.toLower()); found != names.cend())
        return *found;
    if (value.size() == 1)
        return value.at(0);
    return std::nullopt;
}

std::optional<QChar> NamedEntity(QStringView name)
{
    // Looked up in the exact letter case. The dashes and the middle dot come out as U+2015, '-'
    // and U+30FB, which are not the characters HTML gives these names, so do not swap this table
    // for a standard one.
    static const QHash<QString, QChar> entities{{QStringLiteral("amp"), u'&'},
                                                {QStringLiteral("lt"), u'<'},
                                                {QStringLiteral("gt"), u'>'},
                                                {QStringLiteral("quot"), u'"'},
                                                {QStringLiteral("apos"), u'\''},
                                                {QStringLiteral("nbsp"), u' '},
                                                {QStringLiteral("ensp"), u' '},
                                                {QStringLiteral("emsp"), u' '},
                                                {QStringLiteral("thinsp"), u' '},
                                                {QStringLiteral("hellip"), QChar(0x2026)},
                                                {QStringLiteral("mdash"), QChar(0x2015)},
                                                {QStringLiteral("ndash"), u'-'},
                                                {QStringLiteral("times"), QChar(0x00D7)},
                                                {QStringLiteral("divide"), QChar(0x00F7)},
                                                {QStringLiteral("middot"), QChar(0x30FB)}};
    if (const auto found = entities.constFind(name.toString()); found != entities.cend())
        return *found;
    return std::nullopt;
}

// Digits of the base, one at least; nothing for any other character or a value past Unicode.
std::optional<char32_t> CodeOf(QStringView digits, int base)
{
    // Without this "&#;" would count as code 0.
    if (digits.isEmpty())
        return std::nullopt;
    quint64 code = 0;
    for (const QChar c : digits) {
        // isDigit() also accepts the digits of other scripts, for which subtracting '0' would give
        // a wrong value; hence the ASCII test.
        const int digit = c.isDigit() && c.unicode() < 0x80 ? c.unicode() - '0'
                          : base == 16 && c.toLower() >= u'a' && c.toLower() <= u'f'
                              ? c.toLower().unicode() - 'a' + 10
                              : -1;
        if (digit < 0)
            return std::nullopt;
        // The limit is tested after each digit, so `code` cannot overflow however many digits
        // follow. "1F600" in base 16 grows as 1, 0x1F, 0x1F6, 0x1F60, 0x1F600.
        code = code * base + digit;
        if (code > 0x10FFFF)
            return std::nullopt;
    }
    return char32_t(code);
}

constexpr qsizetype LongestReference = 12; // from '&' to ';', which "&#x10FFFF;" and every name fit

// A numeric or named reference at text[at] ('&'), as text, and how long it is; nothing when it
// is no reference, and the '&' stays as written. Only the reference's own length is looked at:
// a field of bare '&' is read once, not once for each.
std::optional<QPair<QString, qsizetype>> Entity(const QString &text, qsizetype at)
{
    // Cut to what is left of the text, since sliced() needs a range that lies inside it.
    const QStringView window = QStringView(text).sliced(at, std::min(LongestReference + 1, text.size() - at));
    const qsizetype end = window.indexOf(u';');
    if (end < 0)
        return std::nullopt;
    // In "&amp;" the ';' is at 4, so the name is the 3 characters from 1 and the length returned
    // is 5.
    const QStringView name = window.sliced(1, end - 1);
    if (name.startsWith(u'#')) {
        const bool hex = name.size() > 1 && (name.at(1) == u'x' || name.at(1) == u'X');
        const auto code = CodeOf(name.sliced(hex ? 2 : 1), hex ? 16 : 10);
        // Zero and the surrogate halves are no characters of their own, so such a reference stays
        // as written.
        if (!code || *code == 0 || (*code >= 0xD800 && *code <= 0xDFFF))
            return std::nullopt;
        // A no-break space becomes a plain blank, as "&nbsp;" does.
        const char32_t c = *code == 0xA0 ? U' ' : *code;
        // A code above 0xFFFF takes two QChars, which is why text is returned and not one
        // character.
        return qMakePair(QString::fromUcs4(&c, 1), end + 1);
    }
    if (const auto c = NamedEntity(name))
        return qMakePair(QString(*c), end + 1);
    return std::nullopt;
}

bool BreaksALine(QStringView tag)
{
    static const QStringList breaking{QStringLiteral("br"), QStringLiteral("div"), QStringLiteral("p"),
                                      QStringLiteral("li"), QStringLiteral("tr"),  QStringLiteral("td")};
    // The name ends at the first character that is neither letter nor digit, so "br/", "/div" and
    // "p class=x" give "br", "div" and "p". Whole names are compared: "track" is not taken for
    // "tr".
    QString name;
    for (const QChar c : tag.sliced(tag.startsWith(u'/') ? 1 : 0)) {
        if (!c.isLetterOrNumber())
            break;
        name += c.toLower();
    }
    return breaking.contains(name);
}
} // namespace

AnkiHeader ReadAnkiHeader(const QString &text)
{
    AnkiHeader header;
    // rowsStart moves only at the end of the loop body, so each `break` leaves it on the line that
    // turned out to be a row.
    while (header.rowsStart < text.size() && text.at(header.rowsStart) == u'#') {
        qsizetype end = text.indexOf(u'\n', header.rowsStart);
        if (end < 0)
            end = text.size();
        QString line = text.mid(header.rowsStart + 1, end - header.rowsStart - 1);
        if (line.endsWith(u'\r'))
            line.chop(1);
        const qsizetype colon = line.indexOf(u':');
        if (colon < 0)
            break; // a row that starts with '#'
        const QString key = line.left(colon).trimmed().toLower();
        static const QStringList keys{QStringLiteral("separator"), QStringLiteral("html"),
                                      QStringLiteral("columns"),   QStringLiteral("tags"),
                                      QStringLiteral("deck"),      QStringLiteral("notetype")};
        // The suffix lets in keys such as "tags column" or "guid column" without listing them.
        if (!keys.contains(key) && !key.endsWith(QLatin1String(" column")))
            break; // a row that starts with '#'
        // Left untrimmed for "#columns:", where a tab at either end stands for an empty name;
        // trimming it at the front would shift all the names by one.
        const QString value = line.mid(colon + 1);
        // "#separator:" has to stand above "#columns:" to be used in splitting the names;
        // otherwise they are split at tabs. The keys "tags", "deck" and "notetype" are passed over
        // as header lines, but nothing is kept from them.
        if (key == QLatin1String("separator"))
            header.separator = SeparatorNamed(value.trimmed());
        else if (key == QLatin1String("html"))
            header.html = value.trimmed().toLower() == QLatin1String("true");
        else if (key == QLatin1String("columns"))
            header.columns = value.split(header.separator.value_or(u'\t'));
        else if (key.endsWith(QLatin1String(" column")))
            header.notAFieldColumns.append(value.trimmed().toInt());
        header.rowsStart = end + 1;
    }
    return header;
}

Field PlainTextOfHtml(const Field &html)
{
    Field plain;
    // Blanks in a row become one, and only between characters: one waits for the next.
    std::optional<qsizetype> blank;
    // A blank is held back with the place of the first in its run. Before any character it is
    // dropped, and at the end it is never written. From " a <br> b" the blank at 2 waits, the
    // break and the next blank add nothing, and 'b' brings it out: "a b".
    const auto put = [&](QChar c, qsizetype at) {
        if (c.isSpace()) {
            if (!plain.text.isEmpty() && !blank)
                blank = at;
            return;
        }
        if (blank)
            plain.append(QChar(u' '), *std::exchange(blank, std::nullopt));
        plain.append(c, at);
    };
    const QString &text = html.text;
    // Once no '>' follows, none follows any later '<' either: a field of unclosed '<' is read
    // once, not once for each.
    bool closable = true;
    for (qsizetype i = 0; i < text.size();) {
        const qsizetype at = html.originOf(i);
        // A '<' with no '>' after it is ordinary text, so "1 < 2" keeps it. A tag that breaks no
        // line leaves nothing behind: "<b>a</b>b" gives "ab".
        if (text.at(i) == u'<' && closable) {
            const qsizetype end = text.indexOf(u'>', i);
            // indexOf gives -1 when nothing is found, which makes this false for the rest of the
            // field.
            closable = end > i;
            if (end > i) {
                if (BreaksALine(QStringView(text).sliced(i + 1, end - i - 1)))
                    put(u' ', at);
                i = end + 1;
                continue;
            }
        } else if (text.at(i) == u'&') {
            // Decoded characters are not scanned again, so "&lt;b&gt;" ends as the text "<b>" and
            // not as a tag, and "&amp;lt;" as "&lt;". All of them take the place of the '&'.
            if (const auto entity = Entity(text, i)) {
                for (const QChar c : entity->first)
                    put(c, at);
                i += entity->second;
                continue;
            }
        }
        put(text.at(i), at);
        ++i;
    }
    return plain;
}
