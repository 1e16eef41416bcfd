#include "Cp932.h"

#include "FastPaths.h"

Cp932::Cp932()
{
    readBytes();
    readPairs();
    writeCharacters();
    holdCharacters();
    m_printableAsciiSame = true;
    for (int byte = 0x20; byte < 0x7F; ++byte)
        m_printableAsciiSame = m_printableAsciiSame && !m_lead[byte] && m_single[byte].character == byte &&
                               m_single[byte].kind == Step::Character && m_written[byte] == byte;
}

void Cp932::holdCharacters()
{
    // Held only where the bytes are a character that reads back as this one alone.
    for (uint32_t unit = 0; unit < 0x10000; ++unit) {
        const uint16_t code = m_written[unit];
        if (code == kNoBytes)
            continue;
        const bool pair = code > 0xFF;
        const auto first = uint8_t(pair ? code >> 8 : code);
        const Step step = !pair && !m_lead[first] ? m_single[first]
                          : pair && m_lead[first] ? m_pairs[code]
                                                  : Step{};
        if (step.kind == Step::Character && step.length == (pair ? 2 : 1) && step.character == unit)
            m_held[unit] = code;
    }
}

const Cp932 &Cp932::Tables()
{
    static const Cp932 tables;
    return tables;
}

bool CopiesPrintableRuns()
{
#if defined(__SSE2__)
    return Cp932::Tables().PrintableAsciiSame() && HeldFastPath() != FastPath::Plain;
#else
    return false;
#endif
}

QString Cp932::Decode(QByteArrayView bytes) const
{
    QString text(bytes.size(), Qt::Uninitialized);
    const auto *in = reinterpret_cast<const uint8_t *>(bytes.data());
    const auto *const end = in + bytes.size();
    char16_t *const begin = reinterpret_cast<char16_t *>(text.data());
    char16_t *into = begin;
    [[maybe_unused]] const bool runs = CopiesPrintableRuns();
    while (in < end) {
#if defined(__SSE2__)
        if (runs && end - in >= 16) {
            if (const int run = CopyPrintableRun(in, into)) {
                in += run;
                into += run;
                continue;
            }
        }
#endif
        const Step step = StepAt(in, end);
        if (step.kind != Step::Dropped)
            *into++ = step.character;
        in += step.length;
    }
    text.truncate(into - begin);
    return text;
}

QList<qsizetype> Cp932::InvalidPositions(QByteArrayView bytes) const
{
    QList<qsizetype> positions;
    const auto *const begin = reinterpret_cast<const uint8_t *>(bytes.data());
    const auto *const end = begin + bytes.size();
    for (const uint8_t *in = begin; in < end;) {
        const Step step = StepAt(in, end);
        if (step.kind == Step::Character) {
            in += step.length;
        } else {
            positions.append(in - begin);
            ++in;
        }
    }
    return positions;
}

QByteArray Cp932::Encode(QStringView text, QList<qsizetype> *unheld) const
{
    QByteArray bytes(text.size() * 2, Qt::Uninitialized);
    char *out = bytes.data();
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar unit = text.at(i);
        const uint16_t code = unit.isSurrogate() ? kNoBytes : m_held[unit.unicode()];
        if (code == kNoBytes) {
            *out++ = '?';
            if (unheld)
                unheld->append(i);
            // A pair is one character; a lone surrogate is one of its own.
            if (unit.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
                ++i;
        } else if (code > 0xFF) {
            *out++ = char(code >> 8);
            *out++ = char(code & 0xFF);
        } else {
            *out++ = char(code);
        }
    }
    bytes.truncate(out - bytes.constData());
    return bytes;
}
