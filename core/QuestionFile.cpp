/*
 * Splits a question file's bytes into lines and pairs, and composes such bytes from a header and
 * pairs. The number getters parse the stored lines on each call, and a missing line reads as 0.
 */
#include "QuestionFile.h"

#include "FileBytes.h"
#include "NumberReading.h"
#include "StringList.h"

int QuestionFile::fontSize() const
{
    return ReadLeadingNumber(lines.value(FontLine));
}

int QuestionFile::secondsRead() const
{
    // This is the number as written, while seconds() applies the fallback: a line of 3 gives 3
    // here and 10 there.
    return ReadLeadingNumber(lines.value(SecondsLine));
}

int QuestionFile::seconds() const
{
    return SecondsPerQuestion(lines.value(SecondsLine));
}

QuestionHeader QuestionFile::header() const
{
    return QuestionHeader{title(), fontSize(), lines.value(2), seconds()};
}

QuestionFile ReadQuestionFile(const QString &path)
{
    return QuestionFileFromBytes(ReadFileBytes(path));
}

QuestionFile QuestionFileFromBytes(const AnsiString &bytes)
{
    TStringList list;
    list.SetText(bytes);
    QuestionFile file;
    file.lines.reserve(list.Count());
    for (int i = 0; i < list.Count(); ++i)
        file.lines.append(list.Strings(i));
    for (qsizetype line = HeaderLines; line < WholePairLines(file.lines.size()); line += 2)
        file.pairs.append(Pair{file.lines.at(line), file.lines.at(line + 1)});
    file.unpairedLast = HasUnpairedLast(file.lines.size());
    return file;
}

// Fills in the header lines only; no pairs are collected.
QuestionFile HeadOf(const TStringList &lines)
{
    QuestionFile head;
    for (int i = 0; i < std::min(lines.Count(), HeaderLines); ++i)
        head.lines.append(lines.Strings(i));
    return head;
}

// No text may hold a line break, or every line after it would shift and the pairs would be read
// wrongly.
AnsiString ComposeQuestionFile(const QuestionHeader &header, const QList<Pair> &pairs)
{
    AnsiString bytes;
    const auto line = [&](const AnsiString &text) { bytes += text + "\r\n"; };
    line(header.title);
    line(IntToStr(header.fontSize));
    line(header.note);
    line(IntToStr(header.seconds));
    for (const Pair &pair : pairs) {
        line(pair.english);
        line(pair.japanese);
    }
    return bytes;
}
