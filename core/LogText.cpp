/*
 * Turns a log's code page 932 bytes into text and text into bytes, each in one pass over a buffer
 * sized beforehand and cut to length at the end. LogReader advances one cursor through the input
 * and two through its outputs, the text and the bytes to save. PartLongLines and JoinParts belong
 * together: one puts in a break and a mark, the other takes both out. LogBytes does not remove
 * marks, so parted text has to go through JoinParts first.
 */
#include "LogText.h"

#include "Cp932.h"
#include "FileBytes.h"

#include <algorithm>
#include <cstring>

namespace {
// One pass over a log's bytes, writing its text and, while every character is written back
// as read, the bytes it saves as. Each byte read makes at most one character and two kept
// bytes, so neither buffer needs growing.
class LogReader
{
public:
    LogReader(const AnsiString &bytes, int linesPerBlock)
        : m_text(bytes.size(), Qt::Uninitialized), m_kept(bytes.size() * 2, Qt::Uninitialized),
          m_in(reinterpret_cast<const uint8_t *>(bytes.constData())), m_end(m_in + bytes.size()),
          m_begin(reinterpret_cast<char16_t *>(m_text.data())), m_into(m_begin), m_lineStart(m_begin),
          m_keptInto(m_kept.data()), m_linesPerBlock(linesPerBlock)
    {
        AdviseHugePages(m_text.constData(), m_text.size() * qsizetype(sizeof(QChar)));
        AdviseHugePages(m_kept.constData(), m_kept.size());
    }

    LogReading Read()
    {
        [[maybe_unused]] const bool runs = CopiesPrintableRuns();
        while (m_in < m_end) {
#if defined(__SSE2__)
            // Most of a log is printable ASCII, copied sixteen bytes at a time.
            if (runs && m_end - m_in >= 16) {
                // Printable ASCII is the same in code page 932, so the run is kept as it stands. A
                // run of 0 falls through to the handling of a single character or break below.
                if (const int run = CopyPrintableRun(m_in, m_into)) {
                    std::memcpy(m_keptInto, m_in, size_t(run));
                    m_in += run;
                    m_into += run;
                    m_keptInto += run;
                    continue;
                }
            }
#endif
            if (*m_in != '\r' && *m_in != '\n')
                readCharacter();
            else if (m_linesPerBlock > 0)
                readBreak();
            else
                keepBreak();
        }
        return finish();
    }

private:
    void readBreak()
    {
        // CR LF is taken as one break; a CR as the very last byte is tested without reading past
        // the end. A lone CR or LF becomes two kept bytes, which is why m_kept is twice the
        // input's size.
        m_in += *m_in == '\r' && m_end - m_in > 1 && m_in[1] == '\n' ? 2 : 1;
        m_longest = std::max(m_longest, qsizetype(m_into - m_lineStart));
        // With 64 lines a block, breaks 64, 128 and so on end a block, and so does a break that
        // ends the input.
        const bool blockEnd = ++m_lines % m_linesPerBlock == 0 || m_in == m_end;
        *m_into++ = blockEnd ? u'\n' : char16_t(QChar::LineSeparator);
        m_lineStart = m_into;
        *m_keptInto++ = '\r';
        *m_keptInto++ = '\n';
    }

    void readCharacter()
    {
        const Cp932::Step step = m_codec.StepAt(m_in, m_end);
        // A dropped step makes no character, yet its bytes are still passed over below.
        if (step.kind != Cp932::Step::Dropped)
            *m_into++ = step.character;
        // Once false this stays false: a single character that would be saved differently makes
        // the whole kept copy unusable, and finish() then leaves it out.
        m_allKept = m_allKept && m_codec.WrittenBack(step, m_in);
        if (m_allKept)
            m_keptInto = std::copy(m_in, m_in + step.length, m_keptInto);
        m_in += step.length;
    }

    // A break left in the text as read, saved as CR LF all the same.
    void keepBreak()
    {
        const bool crLf = *m_in == '\r' && m_end - m_in > 1 && m_in[1] == '\n';
        *m_into++ = char16_t(*m_in);
        if (crLf)
            *m_into++ = u'\n';
        m_in += crLf ? 2 : 1;
        *m_keptInto++ = '\r';
        *m_keptInto++ = '\n';
    }

    LogReading finish()
    {
        // A lead byte dropped after the last break leaves that break at the very end.
        if (m_linesPerBlock > 0 && m_into > m_begin && m_into[-1] == QChar::LineSeparator)
            m_into[-1] = u'\n';
        LogReading reading;
        // The last line may have no break to measure it, so it is measured here. With
        // linesPerBlock 0 the line start never moves, and this is the length of the whole text.
        reading.longestLine = std::max(m_longest, qsizetype(m_into - m_lineStart));
        m_text.truncate(m_into - m_begin);
        reading.text = std::move(m_text);
        reading.bytesKept = m_allKept;
        if (m_allKept) {
            m_kept.truncate(m_keptInto - m_kept.constData());
            reading.bytes = std::move(m_kept);
        }
        return reading;
    }

    // Members are initialised in the order declared here, and the cursors point into m_text and
    // m_kept, so both buffers must stay ahead of them. m_in points into the caller's bytes, which
    // must outlive the reader.
    const Cp932 &m_codec = Cp932::Tables();
    QString m_text;
    AnsiString m_kept;
    const uint8_t *m_in;
    const uint8_t *const m_end;
    char16_t *const m_begin;
    char16_t *m_into;
    const char16_t *m_lineStart;
    char *m_keptInto;
    const int m_linesPerBlock;
    bool m_allKept = true;
    qsizetype m_longest = 0;
    int m_lines = 0;
};
} // namespace

LogReading ReadLog(const AnsiString &bytes, int linesPerBlock)
{
    return LogReader(bytes, linesPerBlock).Read();
}

AnsiString LogBytes(const QString &text)
{
    const Cp932 &codec = Cp932::Tables();
    // Two bytes a character are enough: a break takes two and a code at most two.
    AnsiString bytes(text.size() * 2, Qt::Uninitialized);
    AdviseHugePages(bytes.constData(), bytes.size());
    char *out = bytes.data();
    for (const QChar c : text) {
        if (c == QLatin1Char('\n') || c == QChar::ParagraphSeparator || c == QChar::LineSeparator) {
            *out++ = '\r';
            *out++ = '\n';
            continue;
        }
        // Each half of a surrogate pair is handled alone, so a character outside the basic plane
        // is saved as two question marks. A two-byte code goes out high byte first: 0x82A0 as 82
        // A0.
        const uint16_t code = c.isSurrogate() ? Cp932::kNoBytes : codec.Written(c.unicode());
        if (code == Cp932::kNoBytes) {
            *out++ = '?';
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

bool IsBreak(QChar c)
{
    return c == QLatin1Char('\n') || c == QChar::ParagraphSeparator || c == QChar::LineSeparator;
}

void PartLongLines(QString &text)
{
    // Each parting adds two characters. A line of 40000 is parted after 16384 and 32768, adding
    // four where this allows six.
    QString parted(text.size() + text.size() / kLongestBlock * 2 + 2, Qt::Uninitialized);
    AdviseHugePages(parted.constData(), parted.size() * qsizetype(sizeof(QChar)));
    QChar *out = parted.data();
    const QChar *in = text.constData();
    const QChar *const end = in + text.size();
    // Blocks of several lines (see ReadLog) end early at a line's end rather than grow past
    // the bound, so that only the long line itself is parted.
    qsizetype run = 0;
    while (in < end) {
        const QChar *const lineEnd = std::find_if(in, end, IsBreak);
        // The room left is worked out again each time from what the block already holds. A cut
        // that would fall inside a surrogate pair moves back by one, so the pair stays whole in
        // the next part.
        for (qsizetype room; lineEnd - in > (room = kLongestBlock - run);) {
            if (in[room].isLowSurrogate())
                --room;
            out = std::copy(in, in + room, out);
            in += room;
            *out++ = QLatin1Char('\n');
            *out++ = kPartMark;
            run = 0;
        }
        out = std::copy(in, lineEnd, out);
        run += lineEnd - in;
        in = lineEnd;
        if (in == end)
            break;
        const QChar lineBreak = *in++;
        // A line separator ends the block only once the run has reached 8192 characters; below
        // that it stays and counts as one more character. The other breaks end the block whatever
        // its length.
        const bool blockEnds = lineBreak != QChar::LineSeparator || run >= kLongestBlock / 2;
        *out++ = blockEnds ? QChar(QLatin1Char('\n')) : lineBreak;
        run = blockEnds ? 0 : run + 1;
    }
    parted.truncate(out - parted.constData());
    text = std::move(parted);
}

// Works in place on its own copy, since the write position never passes the read position. A mark
// with no break before it, as at the very start, is dropped alone.
QString JoinParts(QString text)
{
    QChar *const begin = text.data();
    QChar *out = begin;
    for (const QChar *in = begin, *end = begin + text.size(); in < end; ++in) {
        if (*in != kPartMark)
            *out++ = *in;
        else if (out > begin && IsBreak(out[-1]))
            --out;
    }
    text.truncate(out - begin);
    return text;
}
