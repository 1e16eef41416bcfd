// The tables' source on Linux: ICU's "CP932" through Qt's converters, read a byte and a pair at
// a time, the characters in one call. What it does with bytes it cannot read is what the program does.

#include "Cp932.h"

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

void Cp932::readBytes()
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
