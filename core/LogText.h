#pragma once
// The answer log's text rules, between its code page 932 bytes and the memo that shows it:
// reading a log (once) into text with its breaks turned and the bytes it will be saved as,
// writing the memo's text back, and parting lines too long to lay out. Qt Core only: the
// memo in vcl/ puts the text on screen.

#include "AnsiString.h"

#include <QString>

// A document block costs the text document microseconds to make, so a large opened log
// puts this many lines in each block, the lines within it parted by line separators; they
// show as breaks between blocks do, and the memo gives back a break for either. (The scroll
// bar counts a block not yet laid out as one line, so ordinary logs keep a block a line.)
constexpr int kLinesPerBlock = 64;
constexpr qsizetype kBlockedLogBytes = 1 << 20;

// A log as SjisToUnicode reads it. With linesPerBlock, every CR LF, lone CR and lone LF is
// one break: a block break after every linesPerBlock lines and at the very end, a line
// separator elsewhere; with 0 the breaks stay as read. When every character is one the code
// page writes back as the same bytes, bytes holds what the memo's text will save as (those
// bytes, CR LF for each break) and bytesKept is true.
struct LogReading
{
    QString text;
    AnsiString bytes;
    bool bytesKept = false;
    qsizetype longestLine = 0;
};
LogReading ReadLog(const AnsiString &bytes, int linesPerBlock);

// The log's bytes: every block or line separator becomes CR LF, a character the code page
// cannot hold as the log has always written it (see Cp932::Written).
AnsiString LogBytes(const QString &text);

// The text document lays out a block whole, so a line of millions of characters would hold
// the window for many seconds. Such a text is parted into blocks of at most this many
// characters, a long line into several, each after the first opened by a zero-width space:
// code page 932 has no such character, so no log holds one and nothing typed or pasted can
// bring one in. The memo's text and copying drop each mark with the break before it, and the
// line's bytes come back whole.
constexpr qsizetype kLongestBlock = 16384;
constexpr QChar kPartMark{char16_t(0x200B)};

bool IsBreak(QChar c);
void PartLongLines(QString &text);
// The text with each part mark, and the break it follows, taken out again.
QString JoinParts(QString text);
