#pragma once
// Which encoding a text file's bytes are in, decided one way for every reader of the companion
// (word lists and records alike): a byte order mark; else strict UTF-8; else Shift-JIS (code
// page 932). A text that is UTF-8 but for a character cut short at its very end is UTF-8 that
// breaks there, never Shift-JIS that happens to read: such a text reads as both too often.

#include <QByteArray>
#include <QString>
#include <QStringConverter>

#include <optional>

enum class TextEncoding { Utf8, Utf16, Cp932 };

struct DetectedEncoding
{
    TextEncoding encoding;
    QStringConverter::Encoding utf; // which UTF, for the two Unicode encodings
    bool byteOrderMark;
    QString name() const; // "UTF-8", "UTF-16LE with a byte order mark", "Shift-JIS (code page 932)"
};

// The one test of "is this Shift-JIS?": every byte is a character of code page 932 alone or
// the lead or trail of one.
bool IsShiftJis(QByteArrayView bytes);
// Where the first byte stands that strict UTF-8 refuses (overlong forms, surrogates, beyond
// U+10FFFF, cut short), or -1.
qsizetype FirstNonUtf8(QByteArrayView bytes);

// A byte order mark, or UTF-8 (strict, or but for a last character cut short). Empty otherwise.
std::optional<DetectedEncoding> DetectUnicode(QByteArrayView bytes);
// As DetectUnicode, else Shift-JIS when the bytes are; empty when they are none of them.
std::optional<DetectedEncoding> DetectEncoding(QByteArrayView bytes);

// Where and how bytes fail to read in the encoding they were taken for.
struct TextBreak
{
    enum Kind { NotUtf8, NotUtf16, NotShiftJis, Neither, CutShort };
    Kind kind;
    qsizetype offset; // of the first byte that does not read
};

struct DecodedText
{
    QString text;
    DetectedEncoding encoding{TextEncoding::Cp932, QStringConverter::Utf8, false};
    std::optional<TextBreak> broken; // set when the bytes do not read: the text is then empty
};

// The bytes as text, in the encoding forced or else the one detected.
DecodedText DecodeText(const QByteArray &bytes, std::optional<TextEncoding> forced = {});

// "FILE:LINE: byte 0xE3 at offset 120 is not UTF-8", the line counted from 1 as an editor shows
// it. A character cut short says so and what to do; the others leave the advice to the caller.
QString DescribeBreak(const QString &file, const QByteArray &bytes, const TextBreak &broken);
