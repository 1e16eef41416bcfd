#include "RecordFile.h"

#include "StringList.h"

#include <QLocale>
#include <iterator>

QList<AnsiString> ReadRecordLines(const QString &path)
{
    // The program opens a record file through the same line rules as a question file.
    TStringList list;
    list.LoadFromFile(path);
    QList<AnsiString> lines;
    lines.reserve(list.Count());
    for (int i = 0; i < list.Count(); ++i)
        lines.append(list[i]);
    return lines;
}

std::optional<LogLine> ParseLogLine(const AnsiString &line)
{
    static const struct
    {
        const char *mark;
        Outcome outcome;
    } marks[] = {{CorrectMark, Outcome::Correct},
                 {WrongMark, Outcome::Wrong},
                 {TimeoutMark, Outcome::Timeout},
                 {SkipMark, Outcome::Skip}};
    for (const auto &[mark, outcome] : marks) {
        if (!line.startsWith(mark))
            continue;
        const AnsiString body = line.mid(qsizetype(qstrlen(mark)));
        const qsizetype separator = body.indexOf(LogSeparator);
        if (separator < 0)
            return std::nullopt;
        const qsizetype after = separator + qsizetype(std::size(LogSeparator) - 1);
        return LogLine{outcome, body, body.left(separator), body.mid(after)};
    }
    return std::nullopt;
}

AnsiString ComposeSummaryLine(const AnsiString &name, const AnsiString &percent, const AnsiString &questions,
                              const AnsiString &date, const AnsiString &title)
{
    return name + "  " + percent + "%  " + questions + "  " + date + " " + title;
}

namespace {
// Reads one or more ASCII digits at `at`; advances past them.
std::optional<int> ReadDigits(const AnsiString &line, qsizetype &at)
{
    const qsizetype start = at;
    while (at < line.size() && line.at(at) >= '0' && line.at(at) <= '9')
        ++at;
    if (at == start || at - start > 9)
        return std::nullopt;
    return line.mid(start, at - start).toInt();
}

bool ReadText(const AnsiString &line, qsizetype &at, const char *text)
{
    if (line.mid(at).startsWith(text)) {
        at += qsizetype(qstrlen(text));
        return true;
    }
    return false;
}

// The figures that follow the name, when the line holds them at `at`: "  P%  Q  ".
std::optional<SummaryLine> FiguresAt(const AnsiString &line, qsizetype at)
{
    const qsizetype nameEnd = at;
    if (!ReadText(line, at, "  "))
        return std::nullopt;
    const auto percent = ReadDigits(line, at);
    if (!percent || !ReadText(line, at, "%  "))
        return std::nullopt;
    const auto questions = ReadDigits(line, at);
    if (!questions || !ReadText(line, at, "  "))
        return std::nullopt;
    const AnsiString rest = line.mid(at);
    // The title follows the date after one blank, and either may hold blanks of its own:
    // the date is the shortest start of the rest that reads as one.
    for (qsizetype blank = rest.indexOf(' '); blank >= 0; blank = rest.indexOf(' ', blank + 1)) {
        const AnsiString dateText = rest.left(blank);
        const QDate date = ReadShortDate(SjisToUnicode(dateText));
        if (date.isValid())
            return SummaryLine{line.left(nameEnd), *percent, *questions, dateText, date, rest.mid(blank + 1)};
    }
    const qsizetype blank = rest.indexOf(' ');
    if (blank < 0)
        return std::nullopt;
    return SummaryLine{line.left(nameEnd), *percent, *questions,
                       rest.left(blank),   QDate(),  rest.mid(blank + 1)};
}
} // namespace

std::optional<SummaryLine> ParseSummaryLine(const AnsiString &line)
{
    // A name may hold two blanks itself: prefer the first place whose date reads.
    std::optional<SummaryLine> undated;
    for (qsizetype at = line.indexOf("  "); at >= 0; at = line.indexOf("  ", at + 1)) {
        auto summary = FiguresAt(line, at);
        if (summary && summary->date.isValid())
            return summary;
        if (summary && !undated)
            undated = summary;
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
