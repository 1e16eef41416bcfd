#pragma once
// The lines of a record file and what the program writes into them: one line per judged
// question (a mark, the question, " / ", the answer) and the summary line stamped with
// 書込み. The quiz and the result window compose these lines from the pieces below, and the
// companion tool recognises them with the same pieces.

#include "AnsiString.h"
#include "WordPair.h"

#include <QDate>
#include <QList>
#include <QString>
#include <iterator>
#include <optional>

// The marks of the outcomes, each a character and one blank: ○, ×, △ in Shift-JIS, and >>.
inline constexpr char CorrectMark[] = "\x81\x9b ";
inline constexpr char WrongMark[] = "\x81\x7e ";
inline constexpr char TimeoutMark[] = "\x81\xa2 ";
inline constexpr char SkipMark[] = ">> ";
// Between the question and the answer of a log line.
inline constexpr char LogSeparator[] = " / ";

// The record file's lines, split as the program splits any text it reads. The program saves
// records in Shift-JIS; one saved again in another encoding (Notepad writes UTF-8) is read in
// that one and turned back into Shift-JIS, a character Shift-JIS lacks becoming '?'. note, when
// given, then receives a line saying so, and stays empty for Shift-JIS. A record that is
// Unicode but for a character cut short at its end raises the library's Exception with the
// place: read as Shift-JIS it would be garbled without a word.
QList<AnsiString> ReadRecordLines(const QString &path, QString *note = nullptr);
// The same of the bytes read from path.
QList<AnsiString> RecordLines(const QString &path, const AnsiString &bytes, QString *note = nullptr);

enum class Outcome { Correct, Wrong, Timeout, Skip };

struct LogLine
{
    Outcome outcome;
    AnsiString body;     // everything after the mark: question, " / ", answer
    qsizetype separator; // where the first " / " of the body stands
    // Split at the first separator; a question or answer holding " / " itself is ambiguous,
    // so callers that know the pairs match the whole body instead. Made when asked: a line
    // of megabytes would otherwise be held twice over.
    AnsiString question() const { return body.left(separator); }
    AnsiString answer() const { return body.mid(separator + qsizetype(std::size(LogSeparator) - 1)); }
};

// The mark an outcome's line starts with.
const char *MarkOf(Outcome outcome);
// The body of a log line: the question as shown, " / ", the correct answer.
AnsiString ComposeLogBody(const AnsiString &question, const AnsiString &answer);
AnsiString ComposeLogLine(Outcome outcome, const AnsiString &question, const AnsiString &answer);

// A line that starts with a mark and holds the separator; anything else (a summary line, a
// note typed by the learner) is not a log line.
std::optional<LogLine> ParseLogLine(const AnsiString &line);

// A log line's pair without the question file: split at the separator after which one side
// holds Japanese and the other does not, else at the first; the Japanese side second.
Pair PairFromBody(const LogLine &line);

// name, two blanks, percent, "%", two blanks, questions, two blanks, date, one blank, title.
AnsiString ComposeSummaryLine(const AnsiString &name, const AnsiString &percent, const AnsiString &questions,
                              const AnsiString &date, const AnsiString &title);

struct SummaryLine
{
    AnsiString name;
    int percent;
    int questions;
    AnsiString dateText;
    QDate date; // invalid when the date text is in none of the known formats
    AnsiString title;
};

std::optional<SummaryLine> ParseSummaryLine(const AnsiString &line);

// Dates as the result window writes them: the short date format of whatever locale the
// learner ran the program under. Tries this system's, then the common ones.
QDate ReadShortDate(const QString &text);
