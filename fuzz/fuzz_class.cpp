// The class table and its CSV: records made of stamped lines with names and titles from an
// alphabet of spaces (ASCII and ideographic), full-width letters and the characters that start
// a spreadsheet formula, some records in learners' folders. The CSV, read back by a plain
// RFC 4180 reader, holds for each learner and test what a plain count of the lines gives: the
// latest and best percent and the rounds; no cell starts a formula; a learner who typed one name
// in several forms is one learner, listed for the teacher to check.

#include "Class.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

namespace {
[[noreturn]] void Fail(const char *what)
{
    std::fprintf(stderr, "mismatch: %s\n", what);
    std::abort();
}

// Pieces in Shift-JIS: their text, and what they are in a learner's key (spaces none, the
// full-width letter its ASCII twin, letter case none).
struct Piece
{
    const char *bytes;
    const char *key;
};
const Piece Pieces[] = {{"a", "A"}, {"A", "A"}, {"\x82\x60", "A"}, {" ", ""},  {"\x81\x40", ""}, {"=", "="},
                        {"+", "+"}, {"-", "-"}, {"@", "@"},        {",", ","}, {"\"", "\""},     {"\t", ""}};

struct Text
{
    std::string bytes, key;
};

Text MakeText(FuzzedDataProvider &input, size_t most)
{
    Text text;
    for (size_t n = input.ConsumeIntegralInRange<size_t>(0, most); n > 0; --n) {
        const Piece &piece = Pieces[input.ConsumeIntegralInRange<size_t>(0, std::size(Pieces) - 1)];
        text.bytes += piece.bytes;
        text.key += piece.key;
    }
    return text;
}

// As shown: decoded, blanks (the ideographic one too) off both ends.
std::string Trimmed(const std::string &s)
{
    return SjisToUnicode(AnsiString::fromStdString(s)).trimmed().toStdString();
}

std::vector<std::vector<std::string>> ReadCsv(const std::string &text)
{
    std::vector<std::vector<std::string>> rows(1);
    std::string cell;
    bool quoted = false, wasQuoted = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (quoted) {
            if (c == '"' && i + 1 < text.size() && text[i + 1] == '"')
                cell += '"', ++i;
            else if (c == '"')
                quoted = false;
            else
                cell += c;
        } else if (c == '"' && cell.empty() && !wasQuoted) {
            quoted = wasQuoted = true;
        } else if (c == ',') {
            rows.back().push_back(cell), cell.clear(), wasQuoted = false;
        } else if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
            rows.back().push_back(cell), cell.clear(), wasQuoted = false, ++i;
            rows.emplace_back();
        } else {
            cell += c;
        }
    }
    if (quoted)
        Fail("an unclosed quote in the CSV");
    rows.pop_back(); // after the last line break
    return rows;
}

struct Cell
{
    int latest = 0, best = -1, rounds = 0;
};

struct Learner
{
    std::string shown;
    std::vector<std::string> typed;
    bool inFolder = false;
    std::map<std::string, Cell> cells; // test title (trimmed, UTF-8)
};

// The class made of fuzzed records, and what a plain count of its lines gives.
struct Made
{
    QList<RecordInput> records;
    QHash<QString, QString> folders;
    std::vector<std::string> order; // learners' ids as met
    std::map<std::string, Learner> learners;
};

// Stands for "more than one name" while a record's owner is looked for.
const Text Unnamed;

Made MakeClass(FuzzedDataProvider &input)
{
    Made made;
    auto &[records, folders, order, learners] = made;
    for (int r = input.ConsumeIntegralInRange(1, 4); r > 0; --r) {
        RecordInput record{QStringLiteral("r%1.rec").arg(records.size()), {}};
        const int folder = input.ConsumeIntegralInRange(0, 2);
        if (folder > 0)
            folders.insert(record.path, QStringLiteral("f%1").arg(folder));
        struct Line
        {
            Text name, title;
            int percent;
        };
        std::vector<Line> lines;
        for (int n = input.ConsumeIntegralInRange(0, 4); n > 0; --n) {
            Line line{MakeText(input, 6), MakeText(input, 6), input.ConsumeIntegralInRange(0, 120)};
            record.lines.append(ComposeSummaryLine(AnsiString::fromStdString(line.name.bytes),
                                                   QByteArray::number(line.percent), "10", "2026/12/01",
                                                   AnsiString::fromStdString(line.title.bytes)));
            lines.push_back(line);
        }
        // In a flat folder a line with no name is the learner's whom the record's other lines
        // name, when they name one alone.
        const Text *owner = nullptr;
        for (const Line &line : lines)
            if (!line.name.key.empty() && (!owner || owner->key != line.name.key))
                owner = owner ? &Unnamed : &line.name;
        if (owner == &Unnamed)
            owner = nullptr;
        for (const Line &line : lines) {
            const Text &name = folder == 0 && line.name.key.empty() && owner ? *owner : line.name;
            const Text &title = line.title;
            const int percent = line.percent;
            if (percent > 100)
                continue;
            const std::string id = folder > 0         ? "/f" + std::to_string(folder)
                                   : name.key.empty() ? "r" + std::to_string(records.size()) + "/"
                                                      : name.key;
            if (!learners.count(id)) {
                order.push_back(id);
                learners[id].shown = folder > 0         ? "f" + std::to_string(folder)
                                     : name.key.empty() ? record.path.chopped(4).toStdString()
                                                        : Trimmed(name.bytes);
                learners[id].inFolder = folder > 0;
            }
            Learner &learner = learners[id];
            const std::string typed = Trimmed(name.bytes);
            if (!name.key.empty() &&
                std::find(learner.typed.begin(), learner.typed.end(), typed) == learner.typed.end())
                learner.typed.push_back(typed);
            Cell &cell = learner.cells[Trimmed(title.bytes)];
            cell.latest = percent;
            cell.best = std::max(cell.best, percent);
            ++cell.rounds;
        }
        records.append(record);
    }
    return made;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzedDataProvider input(data, size);
    Made made = MakeClass(input);
    auto &[records, folders, order, learners] = made;
    const ClassData classData = CollectClass(records, folders);
    const QByteArray csv = ClassTableCsv(classData);
    if (!csv.startsWith("\xEF\xBB\xBF"))
        Fail("no byte order mark");
    const auto rows = ReadCsv(csv.mid(3).toStdString());
    if (rows.size() != order.size() + 1)
        Fail("a learner too many or too few");
    for (const auto &row : rows)
        for (const std::string &cell : row)
            if (!cell.empty() && std::string("=+-@\t\r").find(cell[0]) != std::string::npos)
                Fail("a cell that starts a formula");
    const auto unguarded = [](const std::string &cell) {
        return !cell.empty() && cell[0] == '\'' ? cell.substr(1) : cell;
    };
    std::map<std::string, size_t> column; // test: its first column
    for (size_t c = 1; c < rows[0].size(); c += 3) {
        const std::string header = unguarded(rows[0][c]);
        const std::string suffix = " latest %";
        if (header.size() < suffix.size() ||
            header.compare(header.size() - suffix.size(), suffix.size(), suffix))
            Fail("a test's first column is not its latest percent");
        column[header.substr(0, header.size() - suffix.size())] = c;
    }
    int typedChecks = 0;
    for (size_t k = 0; k < order.size(); ++k) {
        const Learner &learner = learners[order[k]];
        const auto &row = rows[k + 1];
        if (row.size() != rows[0].size() || unguarded(row[0]) != learner.shown)
            Fail("a learner's name or order differs");
        for (const auto &[test, cell] : learner.cells) {
            if (!column.count(test))
                Fail("a test left out of the table");
            const size_t c = column[test];
            if (row[c] != std::to_string(cell.latest) || row[c + 1] != std::to_string(cell.best) ||
                row[c + 2] != std::to_string(cell.rounds))
                Fail("a cell's figures differ");
        }
        typedChecks += !learner.inFolder && learner.typed.size() > 1;
    }
    int listed = 0;
    for (const QString &check : classData.nameChecks)
        listed += check.contains(QLatin1String(": typed as "));
    if (listed != typedChecks)
        Fail("a learner typed in several forms not listed for the teacher");
    return 0;
}
