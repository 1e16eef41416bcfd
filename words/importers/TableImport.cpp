#include "TableImport.h"

#include "Exceptions.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace {
struct Row
{
    QList<Field> fields;
    qsizetype at;
};

class TableReader
{
public:
    TableReader(const SourceText &source, QChar separator, qsizetype start)
        : m_source(source), m_text(source.text()), m_sep(separator), m_at(start)
    {}

    // False at the end of the text.
    bool next(Row &row)
    {
        if (m_at >= m_text.size())
            return false;
        row = Row{{}, m_at};
        while (true) {
            row.fields.append(field());
            if (m_at >= m_text.size())
                return true;
            const QChar c = m_text.at(m_at++);
            if (c == m_sep)
                continue;
            // A line break ends the row: CR LF, LF or a lone CR.
            if (c == QLatin1Char('\r') && m_at < m_text.size() && m_text.at(m_at) == QLatin1Char('\n'))
                ++m_at;
            return true;
        }
    }

private:
    bool atRowEnd() const
    {
        const QChar c = m_text.at(m_at);
        return c == m_sep || c == QLatin1Char('\n') || c == QLatin1Char('\r');
    }

    Field field()
    {
        Field field;
        // A field that is one stretch of the text shares it: most fields are.
        const auto add = [&](qsizetype from, qsizetype length) {
            if (field.text.isEmpty() && length > 0)
                field = Field::Sharing(m_text, from, length);
            else
                field.append(QStringView(m_text).sliced(from, length), from);
        };
        if (m_at < m_text.size() && m_text.at(m_at) == QLatin1Char('"')) {
            const qsizetype opening = m_at++;
            while (true) {
                const qsizetype quote = m_text.indexOf(QLatin1Char('"'), m_at);
                if (quote < 0) {
                    const Place place = m_source.placeOf(opening);
                    throw Exception(
                        QCoreApplication::translate("pelmar-words",
                                                    "%1:%2:%3: the quoted field that starts here never ends")
                            .arg(m_source.file())
                            .arg(place.line)
                            .arg(place.column));
                }
                add(m_at, quote - m_at);
                m_at = quote + 1;
                if (m_at == m_text.size() || m_text.at(m_at) != u'"')
                    break;
                add(m_at++, 1); // a doubled quote stands for one
            }
        }
        // Unquoted text, or what stands after a closing quote: kept as written.
        const qsizetype start = m_at;
        while (m_at < m_text.size() && !atRowEnd())
            ++m_at;
        add(start, m_at - start);
        return field;
    }

    const SourceText &m_source;
    const QString &m_text;
    QChar m_sep;
    qsizetype m_at;
};

bool IsEmptyRow(const Row &row)
{
    for (const Field &field : row.fields)
        if (!QStringView(field.text).trimmed().isEmpty())
            return false;
    return true;
}
} // namespace

QChar SeparatorFor(const QString &path, const QString &text)
{
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == QLatin1String("tsv") || suffix == QLatin1String("tab"))
        return QLatin1Char('\t');
    if (suffix == QLatin1String("csv"))
        return QLatin1Char(',');
    const qsizetype lineEnd = text.indexOf(QLatin1Char('\n'));
    return QStringView(text).left(lineEnd).contains(QLatin1Char('\t')) ? QLatin1Char('\t') : QLatin1Char(',');
}

void ReadTable(const SourceText &source, const TableOptions &options,
               const std::function<void(const SourcePair &)> &take)
{
    TableReader reader(source, options.separator, options.start);
    Row row;
    bool header = options.header;
    while (reader.next(row)) {
        if (IsEmptyRow(row) || std::exchange(header, false))
            continue;
        // A missing column is an empty side, refused with the others.
        take(SourcePair{row.fields.value(options.englishColumn - 1),
                        row.fields.value(options.japaneseColumn - 1), row.at});
    }
}

QList<QStringList> FirstRows(const SourceText &source, QChar separator, qsizetype start, int count)
{
    TableReader reader(source, separator, start);
    QList<QStringList> rows;
    Row row;
    while (rows.size() < count && reader.next(row)) {
        if (IsEmptyRow(row))
            continue;
        QStringList fields;
        for (const Field &field : std::as_const(row.fields))
            fields.append(field.text);
        rows.append(fields);
    }
    return rows;
}
