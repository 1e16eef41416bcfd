#include "SourceText.h"

#include "Exceptions.h"

#include <QStringDecoder>
#include <algorithm>

SourceText::SourceText(const QString &file, const QByteArray &bytes) : m_file(file)
{
    QStringDecoder decoder(QStringConverter::encodingForData(bytes).value_or(QStringConverter::Utf8),
                           QStringConverter::Flag::Stateless);
    m_text = decoder.decode(bytes);
    m_lineStarts.append(0);
    for (qsizetype i = 0; i < m_text.size(); ++i) {
        const QChar c = m_text.at(i);
        if (c == QLatin1Char('\n') || (c == u'\r' && (i + 1 == m_text.size() || m_text.at(i + 1) != u'\n')))
            m_lineStarts.append(i + 1);
    }
    if (decoder.hasError()) {
        const qsizetype bad = m_text.indexOf(QChar(QChar::ReplacementCharacter));
        throw Exception(QStringLiteral("%1:%2: not UTF-8 or UTF-16 text; save the list as UTF-8")
                            .arg(file)
                            .arg(placeOf(std::max<qsizetype>(0, bad)).line));
    }
}

Place SourceText::placeOf(qsizetype index) const
{
    const auto next = std::upper_bound(m_lineStarts.begin(), m_lineStarts.end(), index);
    const qsizetype start = *(next - 1);
    int column = 1;
    for (qsizetype i = start; i < index; ++i)
        if (!m_text.at(i).isLowSurrogate())
            ++column;
    return Place{int(next - m_lineStarts.begin()), column};
}
