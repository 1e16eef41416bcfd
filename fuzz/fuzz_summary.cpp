// The summary-line reader: any line gives what the plain reading gives (every place of two
// blanks tried, every blank after the figures tried as the date's end, up to a date's longest,
// the first place whose date reads preferred), and a line composed from fuzzed pieces with a date reads back
// whole.

#include "RecordFile.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {
// The abort counts as a crash for the fuzzer, which then saves the input that led to the mismatch.
[[noreturn]] void Fail(const char *what)
{
    std::fprintf(stderr, "mismatch: %s\n", what);
    std::abort();
}

// At most nine digits are taken, so std::stoi cannot overflow an int: 999999999 is read,
// 1000000000 refused. On a refusal at may already have moved past the digits; ReadAt gives up at
// that point and does not use it again.
bool Digits(const std::string &line, size_t &at, int &value)
{
    const size_t start = at;
    while (at < line.size() && line[at] >= '0' && line[at] <= '9')
        ++at;
    if (at == start || at - start > 9)
        return false;
    value = std::stoi(line.substr(start, at - start));
    return true;
}

// Moves at only on a match. std::string::compare throws when at lies past the line's end, but
// neither this nor Digits moves it further than the end.
bool Text(const std::string &line, size_t &at, const std::string &text)
{
    if (line.compare(at, text.size(), text) != 0)
        return false;
    at += text.size();
    return true;
}

struct Reading
{
    bool found = false;
    std::string name, dateText, title;
    int percent = 0, questions = 0;
    QDate date;
};

Reading ReadAt(const std::string &line, size_t at)
{
    // With at = 1, "a  80%  20  2026-12-01 T" gives the name "a", 80 and 20, and leaves
    // "2026-12-01 T" to be split below. Figures may already be set when found is still false, so
    // found must be looked at first.
    Reading reading;
    const size_t nameEnd = at;
    if (!Text(line, at, "  ") || !Digits(line, at, reading.percent) || !Text(line, at, "%  ") ||
        !Digits(line, at, reading.questions) || !Text(line, at, "  "))
        return reading;
    const std::string rest = line.substr(at);
    reading.name = line.substr(0, nameEnd);
    // A date is at most 48 bytes and holds at most six blanks.
    int blanks = 0;
    // The index of the blank is also the length of the text before it. Seven blanks are tried: six
    // that may stand inside the date and the one that ends it. The shortest text that reads as a
    // date wins.
    for (size_t blank = rest.find(' '); blank != std::string::npos && blank <= 48 && blanks < 7;
         blank = rest.find(' ', blank + 1), ++blanks) {
        const std::string text = rest.substr(0, blank);
        // The date reader is called, not modelled, so the comparison tests where a date ends, not
        // how its text is understood.
        const QDate date = ReadShortDate(SjisToUnicode(AnsiString(text.data(), qsizetype(text.size()))));
        if (date.isValid()) {
            reading.found = true;
            reading.dateText = text;
            reading.date = date;
            reading.title = rest.substr(blank + 1);
            return reading;
        }
    }
    // No date read: the text up to the first blank is kept as written, with an invalid date. With
    // no blank at all, this place gives no reading.
    const size_t blank = rest.find(' ');
    if (blank == std::string::npos)
        return reading;
    reading.found = true;
    reading.dateText = rest.substr(0, blank);
    reading.title = rest.substr(blank + 1);
    return reading;
}

Reading Reference(const std::string &line)
{
    Reading undated;
    // Stepping by one tries overlapping places too: in "a   80%" the place at 1 fails on the third
    // blank, and the one at 2 gives the name "a ".
    for (size_t at = line.find("  "); at != std::string::npos; at = line.find("  ", at + 1)) {
        const Reading reading = ReadAt(line, at);
        if (reading.found && reading.date.isValid())
            return reading;
        if (reading.found && !undated.found)
            undated = reading;
    }
    return undated;
}

std::string Std(const AnsiString &bytes)
{
    // The explicit length keeps zero bytes, which a fuzzed line may hold.
    return std::string(bytes.constData(), size_t(bytes.size()));
}

void Compare(const std::string &line)
{
    const auto parsed = ParseSummaryLine(AnsiString(line.data(), qsizetype(line.size())));
    const Reading expected = Reference(line);
    if (parsed.has_value() != expected.found)
        Fail("a summary line found by one reading only");
    if (parsed && (Std(parsed->name) != expected.name || parsed->percent != expected.percent ||
                   parsed->questions != expected.questions || Std(parsed->dateText) != expected.dateText ||
                   parsed->date != expected.date || Std(parsed->title) != expected.title))
        Fail("a summary line read differently");
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzedDataProvider input(data, size);
    if (input.ConsumeBool()) {
        Compare(input.ConsumeRandomLengthString(160));
        return 0;
    }
    // A stamped line: name, figures, a date in one of the written forms, a title.
    static const char alphabet[] = {'a', ' ', '1', '%', '/', '-', '\x93', '\xfa'};
    // The letters include blanks, digits and a percent sign, so a name or title can itself look
    // like part of the figures.
    const auto piece = [&](size_t most) {
        std::string text;
        for (size_t n = input.ConsumeIntegralInRange<size_t>(0, most); n > 0; --n)
            text += alphabet[input.ConsumeIntegralInRange<size_t>(0, sizeof alphabet - 1)];
        return text;
    };
    const std::string name = piece(12);
    const std::string percent = std::to_string(input.ConsumeIntegralInRange(0, 100));
    const std::string questions = std::to_string(input.ConsumeIntegralInRange(1, 500));
    const QDate day = QDate(2000, 1, 1).addDays(input.ConsumeIntegralInRange(0, 20000));
    const std::string date =
        day.toString(input.ConsumeBool() ? QStringLiteral("yyyy-MM-dd") : QStringLiteral("yyyy/M/d"))
            .toStdString();
    const std::string title = piece(12);
    const std::string line =
        Std(ComposeSummaryLine(AnsiString::fromStdString(name), AnsiString::fromStdString(percent),
                               AnsiString::fromStdString(questions), AnsiString::fromStdString(date),
                               AnsiString::fromStdString(title)));
    Compare(line);
    // Compare would also pass if both readings missed the date, so it is asked for separately.
    const auto parsed = ParseSummaryLine(AnsiString::fromStdString(line));
    if (!parsed || !parsed->date.isValid())
        Fail("a stamped line's date did not read");
    return 0;
}
