// Reading a record file (core's record reader): any bytes read back exactly and split by the
// string list's line rules; a log as the program writes it (answer lines "mark question / answer" and free
// lines, CR LF after each) reads back line for line, and every answer line shows its mark again.

#include "Exceptions.h"
#include "FileBytes.h"
#include "RecordFile.h"
#include "ReferenceLines.h"
#include "TextEncoding.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {
// "○ ", "× ", "△ " in code page 932, and the skip mark.
const std::string Marks[] = {"\x81\x9b ", "\x81\x7e ", "\x81\xa2 ", ">> "};
constexpr int FreeLine = 4;

[[noreturn]] void Fail(const char *what)
{
    std::fprintf(stderr, "mismatch: %s\n", what);
    std::abort();
}

// The kind of an answer line: its mark, with " / " between question and answer after it.
int LineKind(const std::string &line)
{
    for (int kind = 0; kind < FreeLine; ++kind) {
        const std::string &mark = Marks[kind];
        if (line.compare(0, mark.size(), mark) == 0 && line.find(" / ", mark.size()) != std::string::npos)
            return kind;
    }
    return FreeLine;
}

// A record a Unicode editor saved again is turned back into Shift-JIS (or refused where its last
// character is cut), so only other bytes are expected to read back as they are.
bool SavedAsUnicode(const std::string &bytes)
{
    const bool ascii = std::all_of(bytes.begin(), bytes.end(), [](char c) { return uchar(c) < 0x80; });
    return !ascii && DetectUnicode(QByteArrayView(bytes.data(), qsizetype(bytes.size()))).has_value();
}

QString RecordPath()
{
    static QTemporaryDir dir;
    return dir.filePath(QStringLiteral("log.rec"));
}

std::vector<std::string> ReadRecord(const std::string &bytes)
{
    const QString path = RecordPath();
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        file.write(bytes.data(), qint64(bytes.size())) != qint64(bytes.size()))
        Fail("cannot write the record file");
    file.close();

    const AnsiString read = ReadFileBytes(path);
    if (std::string(read.constData(), size_t(read.size())) != bytes)
        Fail("the file's bytes did not read back the same");
    std::vector<std::string> lines;
    for (const AnsiString &line : ReadRecordLines(path))
        lines.emplace_back(line.constData(), size_t(line.size()));
    return lines;
}

// A field of a log line: whatever the learner's file held, but never a line break.
std::string Field(FuzzedDataProvider &input)
{
    std::string text = input.ConsumeRandomLengthString(24);
    std::replace_if(
        text.begin(), text.end(), [](char c) { return c == '\r' || c == '\n' || c == '\0'; }, ' ');
    return text;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzedDataProvider input(data, size);
    const std::string raw = input.ConsumeRandomLengthString(2048);
    if (SavedAsUnicode(raw)) {
        try {
            ReadRecord(raw);
        } catch (const Exception &) {
        }
    } else if (ReadRecord(raw) != ReferenceLines(raw)) {
        Fail("lines of any record bytes");
    }

    std::vector<std::string> log;
    std::vector<int> kinds;
    while (input.remaining_bytes() > 0) {
        const int kind = input.ConsumeIntegralInRange(0, FreeLine);
        std::string line = Field(input);
        if (kind != FreeLine)
            line = Marks[kind] + line + " / " + Field(input);
        log.push_back(line);
        kinds.push_back(kind == FreeLine ? LineKind(line) : kind);
    }
    std::string record;
    for (const std::string &line : log)
        record += line + "\r\n";
    if (SavedAsUnicode(record))
        return 0;
    const std::vector<std::string> lines = ReadRecord(record);
    if (lines != log)
        Fail("a written log did not read back line for line");
    for (size_t i = 0; i < lines.size(); ++i) {
        if (LineKind(lines[i]) != kinds[i])
            Fail("an answer line lost its mark");
        // The program's own recogniser agrees with the reference on every line.
        const auto parsed = ParseLogLine(AnsiString(lines[i].data(), qsizetype(lines[i].size())));
        if (parsed.has_value() != (kinds[i] != FreeLine) || (parsed && int(parsed->outcome) != kinds[i]))
            Fail("the record reader took a line for another kind");
    }
    return 0;
}
