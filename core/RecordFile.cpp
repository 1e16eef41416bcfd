#include "RecordFile.h"

#include "Exceptions.h"
#include "FileBytes.h"
#include "StringList.h"
#include "TextEncoding.h"

#include <QCoreApplication>

#include <QHash>
#include <QLocale>
#include <algorithm>
#include <iterator>

namespace {
// Bytes that are not Unicode are kept as they are, even where they are not Shift-JIS: a record
// holds whatever bytes its question file held.
AnsiString AsShiftJis(const QString &path, const AnsiString &bytes, QString *note)
{
    const auto unicode = DetectUnicode(bytes);
    const bool ascii = std::all_of(bytes.begin(), bytes.end(), [](char c) { return uchar(c) < 0x80; });
    if (!unicode || ascii)
        return bytes;
    const DecodedText decoded = DecodeText(bytes, unicode->encoding);
    if (decoded.broken)
        throw Exception(DescribeBreak(path, bytes, *decoded.broken));
    QList<qsizetype> unheld;
    AnsiString sjis = UnicodeToSjis(decoded.text, &unheld);
    if (note) {
        *note = QCoreApplication::translate("pelmar-words", "%1: read as %2 (the program saves records as "
                                                            "Shift-JIS)")
                    .arg(path, decoded.encoding.name());
        if (!unheld.isEmpty())
            *note += QCoreApplication::translate("pelmar-words",
                                                 "; %n character(s) Shift-JIS cannot hold read as '?'", "",
                                                 int(unheld.size()));
    }
    return sjis;
}
} // namespace

QList<AnsiString> ReadRecordLines(const QString &path, QString *note)
{
    return RecordLines(path, ReadFileBytes(path), note);
}

QList<AnsiString> RecordLines(const QString &path, const AnsiString &bytes, QString *note)
{
    // The program opens a record file through the same line rules as a question file.
    TStringList list;
    list.SetText(AsShiftJis(path, bytes, note));
    QList<AnsiString> lines;
    lines.reserve(list.Count());
    for (int i = 0; i < list.Count(); ++i)
        lines.append(list[i]);
    return lines;
}

namespace {
const struct
{
    const char *mark;
    Outcome outcome;
} Marks[] = {{CorrectMark, Outcome::Correct},
             {WrongMark, Outcome::Wrong},
             {TimeoutMark, Outcome::Timeout},
             {SkipMark, Outcome::Skip}};
} // namespace

const char *MarkOf(Outcome outcome)
{
    for (const auto &[mark, of] : Marks)
        if (of == outcome)
            return mark;
    return "";
}

AnsiString ComposeLogBody(const AnsiString &question, const AnsiString &answer)
{
    return question + LogSeparator + answer;
}

AnsiString ComposeLogLine(Outcome outcome, const AnsiString &question, const AnsiString &answer)
{
    return MarkOf(outcome) + ComposeLogBody(question, answer);
}

std::optional<LogLine> ParseLogLine(const AnsiString &line)
{
    for (const auto &[mark, outcome] : Marks) {
        if (!line.startsWith(mark))
            continue;
        const AnsiString body = line.mid(qsizetype(qstrlen(mark)));
        const qsizetype separator = body.indexOf(LogSeparator);
        if (separator < 0)
            return std::nullopt;
        return LogLine{outcome, body, separator};
    }
    return std::nullopt;
}

namespace {
// Japanese in Shift-JIS always has a byte from 0x80 up; English never does.
bool IsJapaneseByte(char c)
{
    return uchar(c) >= 0x80;
}
} // namespace

// Each side is judged by where the body's first and last Japanese bytes fall, so many
// separators cost one pass.
Pair PairFromBody(const LogLine &line)
{
    const AnsiString &body = line.body;
    const auto first = std::find_if(body.begin(), body.end(), IsJapaneseByte);
    const auto last = std::find_if(body.rbegin(), body.rend(), IsJapaneseByte);
    const qsizetype firstJapanese = first - body.begin();
    const qsizetype lastJapanese = body.size() - 1 - (last - body.rbegin());
    const qsizetype separator = qsizetype(qstrlen(LogSeparator));
    for (qsizetype at = body.indexOf(LogSeparator); at >= 0; at = body.indexOf(LogSeparator, at + 1)) {
        const bool questionJapanese = firstJapanese < at;
        const bool answerJapanese = lastJapanese >= at + separator;
        if (questionJapanese != answerJapanese) {
            const AnsiString question = body.left(at);
            const AnsiString answer = body.mid(at + separator);
            return questionJapanese ? Pair{answer, question} : Pair{question, answer};
        }
    }
    return Pair{line.question(), line.answer()};
}

AnsiString ComposeSummaryLine(const AnsiString &name, const AnsiString &percent, const AnsiString &questions,
                              const AnsiString &date, const AnsiString &title)
{
    return name + "  " + percent + "%  " + questions + "  " + date + " " + title;
}

namespace {
// No short date of any locale comes near this many bytes or blanks; they bound what each place
// of a line costs, where every start and every blank would make the line's length squared.
constexpr qsizetype LongestDate = 48;
constexpr int BlanksInDate = 6;

// Reads one or more ASCII digits at `at`; advances past them.
std::optional<int> ReadDigits(QByteArrayView line, qsizetype &at)
{
    const qsizetype start = at;
    while (at < line.size() && line.at(at) >= '0' && line.at(at) <= '9')
        ++at;
    if (at == start || at - start > 9)
        return std::nullopt;
    return line.sliced(start, at - start).toInt();
}

bool ReadText(QByteArrayView line, qsizetype &at, const char *text)
{
    if (line.sliced(at).startsWith(text)) {
        at += qsizetype(qstrlen(text));
        return true;
    }
    return false;
}

struct Figures
{
    int percent;
    int questions;
    qsizetype rest; // where the date begins
};

// The figures that follow the name, when the line holds them at `at`: "  P%  Q  ".
std::optional<Figures> FiguresAt(QByteArrayView line, qsizetype at)
{
    if (!ReadText(line, at, "  "))
        return std::nullopt;
    const auto percent = ReadDigits(line, at);
    if (!percent || !ReadText(line, at, "%  "))
        return std::nullopt;
    const auto questions = ReadDigits(line, at);
    if (!questions || !ReadText(line, at, "  "))
        return std::nullopt;
    return Figures{*percent, *questions, at};
}

// Every date has a digit: a text without one (no ASCII digit, nor any character beyond ASCII,
// which could be one) is not asked of the locales.
bool MayBeDate(QByteArrayView text)
{
    return std::any_of(text.begin(), text.end(),
                       [](char c) { return (c >= '0' && c <= '9') || uchar(c) >= 0x80; });
}

// The dates read so far on one line: a line of one piece repeated asks the same few texts at
// every place. Kept small, so that a line of ever new texts costs no more than their reading.
class DateReadings
{
public:
    QDate read(QByteArrayView text)
    {
        const AnsiString key = text.toByteArray();
        const auto known = m_dates.constFind(key);
        if (known != m_dates.cend())
            return *known;
        if (m_dates.size() == 1024)
            m_dates.clear();
        const QDate date = ReadShortDate(SjisToUnicode(key));
        m_dates.insert(key, date);
        return date;
    }

private:
    QHash<AnsiString, QDate> m_dates;
};

// The title follows the date after one blank, and either may hold blanks of its own: the date
// is the shortest start of the rest that reads as one. Gives the blank after it.
std::optional<std::pair<qsizetype, QDate>> DateAt(const AnsiString &line, qsizetype from, DateReadings &dates)
{
    const qsizetype end = std::min(line.size(), from + LongestDate + 1);
    int blanks = 0;
    for (qsizetype blank = from; blank < end && blanks <= BlanksInDate; ++blank) {
        if (line.at(blank) != ' ')
            continue;
        ++blanks;
        const QByteArrayView text(line.constData() + from, blank - from);
        if (!MayBeDate(text))
            continue;
        const QDate date = dates.read(text);
        if (date.isValid())
            return std::pair{blank, date};
    }
    return std::nullopt;
}
} // namespace

std::optional<SummaryLine> ParseSummaryLine(const AnsiString &line)
{
    // A name may hold two blanks itself: prefer the first place whose date reads, else the
    // first whose figures read with a blank after them.
    std::optional<SummaryLine> undated;
    DateReadings dates;
    const qsizetype lastBlank = line.lastIndexOf(' ');
    for (qsizetype at = line.indexOf("  "); at >= 0; at = line.indexOf("  ", at + 1)) {
        const auto figures = FiguresAt(line, at);
        if (!figures)
            continue;
        if (const auto date = DateAt(line, figures->rest, dates)) {
            const auto [blank, when] = *date;
            return SummaryLine{line.left(at),
                               figures->percent,
                               figures->questions,
                               line.sliced(figures->rest, blank - figures->rest),
                               when,
                               line.mid(blank + 1)};
        }
        if (!undated && lastBlank >= figures->rest) {
            const qsizetype blank = line.indexOf(' ', figures->rest);
            undated = SummaryLine{line.left(at),
                                  figures->percent,
                                  figures->questions,
                                  line.sliced(figures->rest, blank - figures->rest),
                                  QDate(),
                                  line.mid(blank + 1)};
        }
    }
    return undated;
}

QDate ReadShortDate(const QString &text)
{
    static const QList<QLocale> locales{QLocale::system(),
                                        QLocale::c(),
                                        QLocale(QLocale::Japanese, QLocale::Japan),
                                        QLocale(QLocale::English, QLocale::UnitedStates),
                                        QLocale(QLocale::English, QLocale::UnitedKingdom),
                                        QLocale(QLocale::German, QLocale::Germany),
                                        QLocale(QLocale::French, QLocale::France)};
    for (const QLocale &locale : locales) {
        const QString format = locale.dateFormat(QLocale::ShortFormat);
        QDate date = locale.toDate(text, format);
        if (!date.isValid())
            continue;
        // A two-digit year means this century, not the last.
        if (!format.contains(QLatin1String("yyyy")) && date.year() < 2000)
            date = date.addYears(100);
        return date;
    }
    for (const char *format : {"yyyy-MM-dd", "yyyy/M/d"}) {
        const QDate date = QDate::fromString(text, QLatin1String(format));
        if (date.isValid())
            return date;
    }
    return QDate();
}
