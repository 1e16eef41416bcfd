#pragma once
// Code page 932 through the system's converter ("CP932") a call at a time, as the program
// read and wrote it before it had tables of its own: the harnesses and tst_core hold the
// tables to it. Slow, and never used by the program.

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringDecoder>
#include <QStringEncoder>

#include <cstdint>
#include <vector>

// A lead byte left at the end is dropped.
inline QString ReferenceSjisToUnicode(QByteArrayView bytes)
{
    QStringDecoder decoder("CP932");
    return decoder.decode(bytes);
}

// '?' for each character the converter cannot write, or writes as bytes that read back as
// another one.
inline QByteArray ReferenceUnicodeToSjis(const QString &text, QList<qsizetype> *unheld)
{
    QStringEncoder whole("CP932", QStringConverter::Flag::Stateless);
    const QByteArray all = whole.encode(text);
    if (!whole.hasError() && ReferenceSjisToUnicode(all) == text)
        return all;
    QByteArray result;
    for (qsizetype i = 0; i < text.size();) {
        const bool pair =
            text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate();
        const QString character = text.mid(i, pair ? 2 : 1);
        QStringEncoder single("CP932", QStringConverter::Flag::Stateless);
        const QByteArray bytes = single.encode(character);
        if (single.hasError() || ReferenceSjisToUnicode(bytes) != character) {
            result += '?';
            if (unheld)
                unheld->append(i);
        } else {
            result += bytes;
        }
        i += character.size();
    }
    return result;
}

// Positions where neither a byte alone nor a pair reads as one character.
inline QList<qsizetype> ReferenceInvalidPositions(QByteArrayView bytes)
{
    QList<qsizetype> positions;
    const auto reads = [&](qsizetype at, qsizetype length) {
        QStringDecoder single("CP932", QStringConverter::Flag::Stateless);
        const QString text = single.decode(bytes.sliced(at, length));
        return !single.hasError() && text.size() == 1;
    };
    for (qsizetype at = 0; at < bytes.size();) {
        if (reads(at, 1)) {
            at += 1;
        } else if (at + 1 < bytes.size() && reads(at, 2)) {
            at += 2;
        } else {
            positions.append(at);
            at += 1;
        }
    }
    return positions;
}

// The log's table as it was made: the converter's bytes for each character of the basic
// plane alone, one encoder reused. Qt loses a replaced encoder's errors, so after the first
// character it cannot write (U+0080) its substitute bytes are taken as the character's.
inline std::vector<uint16_t> ReferenceLogTable()
{
    std::vector<uint16_t> bytes(0x10000, 0xFFFF);
    QStringEncoder encoder("CP932");
    for (uint32_t unit = 0; unit < 0x10000; ++unit) {
        if (QChar::isSurrogate(unit))
            continue;
        const QChar character{char16_t(unit)};
        const QByteArray encoded = encoder.encode(QStringView(&character, 1));
        if (encoder.hasError()) {
            encoder = QStringEncoder("CP932");
            continue;
        }
        if (encoded.size() == 1)
            bytes[unit] = uint8_t(encoded[0]);
        else if (encoded.size() == 2)
            bytes[unit] = uint16_t(uint8_t(encoded[0]) << 8 | uint8_t(encoded[1]));
    }
    return bytes;
}
