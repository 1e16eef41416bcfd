#include "Cp932.h"

#include "FastPaths.h"

#include <QStringDecoder>
#include <QStringEncoder>

#include <optional>

namespace {
// Bytes read alone by the converter, and whether it reported an error. A converter keeps an
// error once reported and costs more to open than to read with, so one serves every reading
// until it reports one.
class Reader
{
public:
    explicit Reader(QStringConverter::Flags flags) : m_flags(flags) {}
    QString Read(QByteArrayView bytes, bool *error)
    {
        if (!m_decoder || m_decoder->hasError())
            m_decoder.emplace("CP932", m_flags);
        const QString text = m_decoder->decode(bytes);
        *error = m_decoder->hasError();
        return text;
    }

private:
    QStringConverter::Flags m_flags;
    std::optional<QStringDecoder> m_decoder;
};
} // namespace

Cp932::Cp932()
{
    for (int byte = 0; byte < 256; ++byte) {
        const char one = char(byte);
        bool error = false;
        // A lead byte alone is held back for its trail: nothing read, no error.
        const QString alone = Reader(QStringConverter::Flag::Default).Read(QByteArrayView(&one, 1), &error);
        m_lead[byte] = alone.isEmpty() && !error;
        if (!m_lead[byte])
            m_single[byte] = Step{alone.isEmpty() ? char16_t(0) : alone.at(0).unicode(), 1,
                                  error ? Step::StandIn : Step::Character};
    }
    readPairs();
    writeCharacters();
    m_printableAsciiSame = true;
    for (int byte = 0x20; byte < 0x7F; ++byte)
        m_printableAsciiSame = m_printableAsciiSame && !m_lead[byte] && m_single[byte].character == byte &&
                               m_single[byte].kind == Step::Character && m_written[byte] == byte;
}

void Cp932::readPairs()
{
    // A space after the pair shows how much the converter took: a pair it cannot read takes
    // the trail along unless the trail starts a character itself, which is then read again
    // (a stand-in, the trail's reading, the space).
    Reader reader(QStringConverter::Flag::Stateless);
    for (int lead = 0; lead < 256; ++lead) {
        for (int trail = 0; m_lead[lead] && trail < 256; ++trail) {
            const char three[] = {char(lead), char(trail), ' '};
            bool error = false;
            const QString text = reader.Read(QByteArrayView(three, 3), &error);
            const bool both = text.size() == 2;
            m_pairs[size_t(lead) << 8 | trail] = Step{text.at(0).unicode(), uint8_t(both ? 2 : 1),
                                                      both && !error ? Step::Character : Step::StandIn};
        }
    }
}

void Cp932::writeCharacters()
{
    // One encoder for all: past its first error it reports no more, and a character it cannot
    // write comes out as its substitute (FC FC), which reads as no character. The log has
    // always written that substitute, bar for the first such character (U+0080): '?'.
    QStringEncoder encoder("CP932", QStringConverter::Flag::Stateless);
    const auto keep = [this](char16_t unit, QByteArrayView bytes, bool written) {
        const auto first = bytes.isEmpty() ? 0 : uint8_t(bytes[0]);
        const uint16_t code = bytes.size() == 1   ? first
                              : bytes.size() == 2 ? uint16_t(first << 8 | uint8_t(bytes[1]))
                                                  : kNoBytes;
        if (written)
            m_written[unit] = code;
        // Held only where the bytes are a character that reads back as this one alone.
        const Step step = bytes.size() == 1 && !m_lead[first]  ? m_single[first]
                          : bytes.size() == 2 && m_lead[first] ? m_pairs[code]
                                                               : Step{};
        if (step.kind == Step::Character && step.length == bytes.size() && step.character == unit)
            m_held[unit] = code;
    };
    const auto writeAlone = [&](uint32_t unit) {
        const QChar character{char16_t(unit)};
        const bool errorBefore = encoder.hasError();
        const QByteArray bytes = encoder.encode(QStringView(&character, 1));
        keep(char16_t(unit), bytes, errorBefore || !encoder.hasError());
    };
    uint32_t unit = 0;
    for (; unit < 0x10000 && !encoder.hasError(); ++unit)
        if (!QChar::isSurrogate(unit))
            writeAlone(unit);
    // The rest in one call, each character followed by U+0000: the code page writes no other
    // character with a zero byte, so the zeros part the bytes by character. A call a character
    // made the tables the larger part of the program's start.
    QString rest;
    rest.reserve(2 * (0x10000 - unit));
    for (uint32_t next = unit; next < 0x10000; ++next)
        if (!QChar::isSurrogate(next)) {
            rest += QChar(char16_t(next));
            rest += QChar(u'\0');
        }
    const QByteArray bytes = encoder.encode(rest);
    if (bytes.count('\0') != rest.size() / 2 || !bytes.endsWith('\0')) {
        for (; unit < 0x10000; ++unit)
            if (!QChar::isSurrogate(unit))
                writeAlone(unit);
        return;
    }
    qsizetype from = 0;
    for (qsizetype k = 0; k < rest.size(); k += 2) {
        const qsizetype zero = bytes.indexOf('\0', from);
        keep(rest.at(k).unicode(), QByteArrayView(bytes).sliced(from, zero - from), true);
        from = zero + 1;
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
