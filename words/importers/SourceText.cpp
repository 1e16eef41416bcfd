/*
 * Holds an input's decoded text and turns an index in it into a place a teacher can look up: line
 * and column for plain text, a cell such as B7 when cell starts were given. A Field remembers
 * where its pieces came from, so an index in a field goes through originOf() first and the result
 * to placeOf() or placeName().
 */
#include "SourceText.h"

#include "Exceptions.h"

#include <QCoreApplication>
#include <algorithm>

std::optional<TextEncoding> EncodingNamed(const QString &name)
{
    // Case, hyphens and underscores do not count: "Shift_JIS" and "shift-jis" both become
    // "shiftjis".
    const QString key = name.toLower().remove(u'-').remove(u'_');
    if (key == QLatin1String("utf8"))
        return TextEncoding::Utf8;
    if (key == QLatin1String("utf16"))
        return TextEncoding::Utf16;
    if (key == QLatin1String("cp932") || key == QLatin1String("shiftjis") || key == QLatin1String("sjis"))
        return TextEncoding::Cp932;
    return std::nullopt;
}

SourceText::SourceText(const QString &file, const QByteArray &bytes, std::optional<TextEncoding> forced)
    : m_file(file)
{
    DecodedText decoded = DecodeText(bytes, forced);
    if (const auto broken = decoded.broken) {
        QString message = DescribeBreak(file, bytes, *broken);
        if (broken->kind != TextBreak::CutShort)
            message += QCoreApplication::translate(
                "pelmar-words",
                "; save the list as UTF-8, or name its encoding with --encoding utf-8|utf-16|cp932");
        throw Exception(message);
    }
    m_text = std::move(decoded.text);
    m_encodingName = decoded.encoding.name();
}

SourceText::SourceText(const QString &file, QString text, const QString &readAs, QList<CellStart> cells)
    : m_file(file), m_text(std::move(text)), m_encodingName(readAs), m_cells(std::move(cells))
{}

Place SourceText::placeOf(qsizetype index) const
{
    if (!m_cells.isEmpty()) {
        // Finds the last cell starting at or before the index, or the first cell when none does;
        // m_cells must therefore be sorted by at.
        const auto after = std::upper_bound(m_cells.cbegin(), m_cells.cend(), index,
                                            [](qsizetype i, const CellStart &cell) { return i < cell.at; });
        const CellStart &cell = after == m_cells.cbegin() ? *after : *(after - 1);
        // An empty cell has no start of its own: it is one of the separators after the last.
        int column = cell.column;
        bool quoted = false;
        // With a cell at 10 in column 2 and the text "a,,b" from there, index 12 has one comma
        // before it and gives column 3. A doubled quote flips the flag twice, so commas after it
        // still count as quoted.
        for (qsizetype i = cell.at; i < index; ++i) {
            const QChar c = m_text.at(i);
            if (c == u'"')
                quoted = !quoted;
            else if (c == u',' && !quoted)
                ++column;
        }
        return Place{cell.row, column};
    }
    // Built on the first call only, so m_text must not change afterwards. CR LF is one break,
    // counted at the LF.
    if (m_lineStarts.isEmpty()) {
        m_lineStarts.append(0);
        for (qsizetype i = 0; i < m_text.size(); ++i) {
            const QChar c = m_text.at(i);
            if (c == QLatin1Char('\n') ||
                (c == u'\r' && (i + 1 == m_text.size() || m_text.at(i + 1) != u'\n')))
                m_lineStarts.append(i + 1);
        }
    }
    const auto next = std::upper_bound(m_lineStarts.begin(), m_lineStarts.end(), index);
    const int line = int(next - m_lineStarts.begin());
    qsizetype from = *(next - 1);
    int column = 1;
    // Each of a long line's problems counted from the line's start would cost the line each time.
    if (m_lastPlace.line == line && m_lastIndex >= from && m_lastIndex <= index) {
        from = m_lastIndex;
        column = m_lastPlace.column;
    }
    // A surrogate pair counts as one column.
    for (qsizetype i = from; i < index; ++i)
        if (!m_text.at(i).isLowSurrogate())
            ++column;
    m_lastIndex = index;
    m_lastPlace = Place{line, column};
    return m_lastPlace;
}

QString SourceText::placeName(qsizetype index) const
{
    const Place place = placeOf(index);
    if (m_cells.isEmpty())
        return QStringLiteral("%1:%2").arg(place.line).arg(place.column);
    return ColumnLetters(place.column) + QString::number(place.line);
}

QString ColumnLetters(int column)
{
    QString letters;
    // There is no zero digit, hence the - 1: 28 gives B, then 1 gives A, so "AB"; 26 gives "Z".
    for (; column > 0; column = (column - 1) / 26)
        letters.prepend(QChar(u'A' + (column - 1) % 26));
    return letters;
}

Field Field::Sharing(const QString &source, qsizetype from, qsizetype length)
{
    Field field;
    // The text is not copied: source must outlive the field and stay unchanged.
    field.text = QString::fromRawData(source.constData() + from, length);
    field.m_from = from;
    return field;
}

void Field::append(QStringView piece, qsizetype from)
{
    if (piece.isEmpty())
        return;
    if (text.isEmpty()) {
        m_from = from;
    } else {
        const Run last = m_runs.isEmpty() ? Run{0, m_from} : m_runs.last();
        // A run is noted only where a piece does not follow on in the source: "ab" from 10, then
        // "c" from 13, adds the run {2, 13}, as 10 + 2 is not 13. originOf(2) is then 13, and
        // originOf(1) is 11 by way of m_from.
        if (last.from + (text.size() - last.at) != from)
            m_runs.append(Run{text.size(), from});
    }
    text += piece;
}

qsizetype Field::originOf(qsizetype index) const
{
    const auto after = std::upper_bound(m_runs.begin(), m_runs.end(), index,
                                        [](qsizetype i, const Run &run) { return i < run.at; });
    if (after == m_runs.begin())
        return m_from + index;
    return (after - 1)->from + (index - (after - 1)->at);
}
