// The string list's line rules and its edits, against a plain vector of lines.
// The input is a text, then a run of edits (add, insert, delete, read) on the loaded list.

#include "Exceptions.h"
#include "FastPaths.h"
#include "ReferenceLines.h"
#include "StringList.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {
using Lines = std::vector<std::string>;

[[noreturn]] void Fail(const char *what, size_t at)
{
    std::fprintf(stderr, "mismatch: %s (line %zu)\n", what, at);
    std::abort();
}

void Expect(bool holds, const char *what, size_t at = 0)
{
    if (!holds)
        Fail(what, at);
}

// The count is compared first, so the loop asks only for indexes the list has. Bytes are compared
// by length, so a zero byte inside a line counts like any other.
void Compare(const TStringList &list, const Lines &expected)
{
    Expect(list.Count() == int(expected.size()), "line count");
    for (size_t i = 0; i < expected.size(); ++i) {
        const AnsiString line = list.Strings(int(i));
        Expect(std::string(line.constData(), size_t(line.size())) == expected[i], "line bytes", i);
    }
}

// An index outside the list raises the list-index error and changes nothing.
template <typename Edit> bool RaisesIndexError(Edit edit)
{
    try {
        edit();
    } catch (const EStringListError &) {
        return true;
    }
    return false;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzedDataProvider input(data, size);
    const std::string text = input.ConsumeRandomLengthString(4096);

    Lines expected = ReferenceLines(text);

    // Every width of the scanner reads the same lines.
    TStringList list;
    // One list is loaded three times, so SetText must also drop the lines of the load before. The
    // last width held stays in force for the edits below.
    for (const FastPath width : {FastPath::Plain, FastPath::Sse2, FastPath::Widest}) {
        HoldFastPath(width);
        list.SetText(AnsiString(text.data(), qsizetype(text.size())));
        Compare(list, expected);
    }

    while (input.remaining_bytes() > 0) {
        const int count = int(expected.size());
        const int kind = input.ConsumeIntegralInRange(0, 3);
        // Two past each end: with 3 lines the range is -2 to 5, so refused indexes turn up on both
        // sides.
        const int index = input.ConsumeIntegralInRange(-2, count + 2);
        // The line may hold break bytes. An edit must store it as one line, since the vector takes
        // it unsplit.
        const std::string line = input.ConsumeRandomLengthString(16);
        const AnsiString bytes(line.data(), qsizetype(line.size()));
        switch (kind) {
        case 0:
            Expect(list.Add(bytes) == count, "index of an added line");
            expected.push_back(line);
            break;
        case 1:
            // An index equal to the count is valid here and puts the line at the end; Delete and
            // Strings must refuse that same index.
            if (index < 0 || index > count) {
                Expect(RaisesIndexError([&] { list.Insert(index, bytes); }), "insert out of range");
            } else {
                list.Insert(index, bytes);
                expected.insert(expected.begin() + index, line);
            }
            break;
        case 2:
            if (index < 0 || index >= count) {
                Expect(RaisesIndexError([&] { list.Delete(index); }), "delete out of range");
            } else {
                list.Delete(index);
                expected.erase(expected.begin() + index);
            }
            break;
        default:
            if (index < 0 || index >= count)
                Expect(RaisesIndexError([&] { list.Strings(index); }), "read out of range");
            break;
        }
        // Comparing everything after each round, refused edits included, is what shows that an
        // index error left the list unchanged.
        Compare(list, expected);
    }
    return 0;
}
