// The answer log's text rules. A log reads as the converter reads its bytes, with each CR LF,
// lone CR and lone LF one break (as a small reference in this harness turns them), by each
// fast path alike; bytes kept for saving are the log's own with CR LF breaks, and the text
// writes back to them; parting long lines and joining them again gives the text back.

#include "FastPaths.h"
#include "LogText.h"
#include "ReferenceCp932.h"

#include <cstdio>
#include <cstdlib>

namespace {
[[noreturn]] void Fail(const char *what)
{
    std::fprintf(stderr, "mismatch: %s\n", what);
    std::abort();
}

// Breaks one at a time: a block break after every linesPerBlock lines and at the end.
QString ReferenceBreaks(const QString &text, int linesPerBlock, qsizetype *longest)
{
    QString out;
    qsizetype line = 0;
    int lines = 0;
    *longest = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c != QLatin1Char('\r') && c != QLatin1Char('\n')) {
            out += c;
            ++line;
            continue;
        }
        if (c == QLatin1Char('\r') && i + 1 < text.size() && text.at(i + 1) == QLatin1Char('\n'))
            ++i;
        *longest = std::max(*longest, line);
        line = 0;
        const bool blockEnd = ++lines % linesPerBlock == 0 || i + 1 == text.size();
        out += blockEnd ? QChar(QLatin1Char('\n')) : QChar(QChar::LineSeparator);
    }
    *longest = std::max(*longest, line);
    return out;
}

// The log's bytes with every break as CR LF.
QByteArray CrLfBreaks(const QByteArray &bytes)
{
    QByteArray out;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        if (bytes[i] != '\r' && bytes[i] != '\n') {
            out += bytes[i];
            continue;
        }
        if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n')
            ++i;
        out += "\r\n";
    }
    return out;
}

void CheckReading(const QByteArray &bytes, int linesPerBlock)
{
    HoldFastPath(FastPath::Plain);
    const LogReading plain = ReadLog(bytes, linesPerBlock);
    HoldFastPath(FastPath::Widest);
    const LogReading fast = ReadLog(bytes, linesPerBlock);
    if (plain.text != fast.text || plain.bytesKept != fast.bytesKept || plain.bytes != fast.bytes ||
        plain.longestLine != fast.longestLine)
        Fail("the fast path read otherwise than its plain twin");

    const QString read = ReferenceSjisToUnicode(bytes);
    qsizetype longest = 0;
    if (linesPerBlock == 0
            ? fast.text != read
            : fast.text != ReferenceBreaks(read, linesPerBlock, &longest) || fast.longestLine != longest)
        Fail("the log read otherwise than the converter and the break rules");
    if (!fast.bytesKept)
        return;
    if (!ReferenceInvalidPositions(bytes).isEmpty())
        Fail("bytes the code page cannot read were kept");
    if (fast.bytes != CrLfBreaks(bytes))
        Fail("the kept bytes are not the log's own");
    if (linesPerBlock > 0 && LogBytes(fast.text) != fast.bytes)
        Fail("the text did not write back to the kept bytes");
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    for (const int linesPerBlock : {0, 1, 3})
        CheckReading(bytes, linesPerBlock);

    // Long lines: the input repeated past the longest block.
    if (size == 0)
        return 0;
    QString text = ReadLog(bytes.repeated(kLongestBlock / qsizetype(size) + 2), 3).text;
    const QString whole = text;
    PartLongLines(text);
    for (qsizetype start = 0, i = 0; i <= text.size(); ++i) {
        if (i == text.size() || IsBreak(text.at(i))) {
            if (i - start > kLongestBlock)
                Fail("a part of a line longer than the longest block");
            start = i + 1;
        }
    }
    // Parting may turn a line separator into a block break; either is one break.
    const auto oneBreak = [](QString lines) {
        for (QChar &c : lines)
            if (IsBreak(c))
                c = QLatin1Char('\n');
        return lines;
    };
    if (oneBreak(JoinParts(text)) != oneBreak(whole))
        Fail("parted lines did not join back to the text");
    return 0;
}
