// retry's reading of log lines: any record lines give the pairs a plain reference written
// here gives (marks, the split at " / " by where Japanese stands, or the question file's pair
// asked either way), each once, most often missed first.

#include "Retry.h"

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

using Text = std::string;
using TextPair = std::pair<Text, Text>;
const Text Separator = " / ";

// One byte of 0x80 or above is enough. The cast matters where char is signed, since such bytes
// would then compare as negative.
bool Japanese(const Text &text)
{
    return std::any_of(text.begin(), text.end(), [](char c) { return (unsigned char)c >= 0x80; });
}

// The body after a mark of a missed question, if the line is one.
bool MissedBody(const Text &line, Text &body)
{
    for (const Text mark : {"\x81\x7e ", "\x81\xa2 ", ">> ", "\x81\x9b "}) {
        if (line.compare(0, mark.size(), mark) != 0)
            continue;
        body = line.substr(mark.size());
        // A body without a separator is refused, which Split relies on. The circle mark is matched
        // like the others but its line is never counted as missed.
        return body.find(Separator) != Text::npos && mark != "\x81\x9b ";
    }
    return false;
}

// Takes the leftmost cut with high bytes on exactly one side and returns the side without them
// first. In "\x82 / \x82 / a" the first cut has them on both sides, so the second decides and
// gives "a" with "\x82 / \x82".
TextPair Split(const Text &body)
{
    // The search moves on by one byte, not by the separator's length, so both separators in " / /
    // ", which share a blank, are tried.
    for (size_t at = body.find(Separator); at != Text::npos; at = body.find(Separator, at + 1)) {
        const Text question = body.substr(0, at);
        const Text answer = body.substr(at + Separator.size());
        if (Japanese(question) != Japanese(answer))
            return Japanese(question) ? TextPair{answer, question} : TextPair{question, answer};
    }
    // No cut told the sides apart, so the first separator divides the body and the order stays as
    // written.
    const size_t at = body.find(Separator);
    return {body.substr(0, at), body.substr(at + Separator.size())};
}

std::vector<TextPair> Reference(const std::vector<Text> &lines, const std::vector<TextPair> *from)
{
    std::vector<TextPair> pairs;
    std::vector<int> counts;
    for (const Text &line : lines) {
        Text body;
        if (!MissedBody(line, body))
            continue;
        TextPair pair;
        // With a question file the body is never split: it must equal a whole pair in one order or
        // the other. The first such pair wins and keeps the file's order; a body that fits none is
        // dropped.
        if (from) {
            const auto found = std::find_if(from->begin(), from->end(), [&](const TextPair &p) {
                return body == p.first + Separator + p.second || body == p.second + Separator + p.first;
            });
            if (found == from->end())
                continue;
            pair = *found;
        } else {
            pair = Split(body);
        }
        // Pairs are compared after they are put in order, so "a / \x82" and "\x82 / a" count as
        // one pair missed twice. Without a question file, "a / b" and "b / a" stay two pairs.
        const auto known = std::find(pairs.begin(), pairs.end(), pair);
        if (known != pairs.end()) {
            ++counts[size_t(known - pairs.begin())];
            continue;
        }
        pairs.push_back(pair);
        counts.push_back(1);
    }
    // Indexes are sorted rather than pairs, so that counts still lines up with them. The sort must
    // be stable to keep ties in the order first met: counts 1, 3, 3 give the order 1, 2, 0.
    std::vector<size_t> order(pairs.size());
    for (size_t k = 0; k < order.size(); ++k)
        order[k] = k;
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return counts[a] > counts[b]; });
    std::vector<TextPair> sorted;
    for (size_t k : order)
        sorted.push_back(pairs[k]);
    return sorted;
}

AnsiString Bytes(const Text &text)
{
    return AnsiString(text.data(), qsizetype(text.size()));
}

// A piece of a log line: a few letters, blanks, slashes, high bytes and marks' bytes.
Text Piece(FuzzedDataProvider &input)
{
    static const char alphabet[] = {'a', 'b', ' ', '/', '>', '\x81', '\x7e', '\xa2', '\x9b', '\x82'};
    Text text;
    for (size_t n = input.ConsumeIntegralInRange<size_t>(0, 10); n > 0; --n)
        text += alphabet[input.ConsumeIntegralInRange<size_t>(0, sizeof alphabet - 1)];
    return text;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzedDataProvider input(data, size);
    const bool withFrom = input.ConsumeBool();
    std::vector<TextPair> from;
    QuestionFile file;
    if (withFrom) {
        // At least one pair, because the draw from the list below goes up to its size less one.
        for (size_t n = input.ConsumeIntegralInRange<size_t>(1, 6); n > 0; --n) {
            from.emplace_back(Piece(input), Piece(input));
            // Both lists get the same pairs in the same order, which matters because the reference
            // takes the first match.
            file.pairs.append(Pair{Bytes(from.back().first), Bytes(from.back().second)});
        }
    }
    // The empty mark gives lines with no mark put in front, though the pieces after it may still
    // happen to spell one.
    static const Text marks[] = {"\x81\x9b ", "\x81\x7e ", "\x81\xa2 ", ">> ", ""};
    std::vector<Text> lines;
    RecordInput record{QStringLiteral("log.rec"), {}};
    while (input.remaining_bytes() > 0 && lines.size() < 64) {
        Text line = marks[input.ConsumeIntegralInRange<size_t>(0, 4)];
        if (withFrom && input.ConsumeBool()) {
            const TextPair &pair = from[input.ConsumeIntegralInRange<size_t>(0, from.size() - 1)];
            line += input.ConsumeBool() ? pair.first + Separator + pair.second
                                        : pair.second + Separator + pair.first;
        } else {
            for (size_t n = input.ConsumeIntegralInRange<size_t>(0, 4); n > 0; --n)
                line += Piece(input) + (input.ConsumeBool() ? Separator : Text());
        }
        lines.push_back(line);
        record.lines.append(Bytes(line));
    }
    const MissedPairs missed = FindMissedPairs({record}, withFrom ? &file : nullptr);
    const std::vector<TextPair> expected = Reference(lines, withFrom ? &from : nullptr);
    // Equal sizes are settled first, so the loop can index both lists. It then compares place by
    // place, which checks the order by count too.
    if (size_t(missed.pairs.size()) != expected.size())
        Fail("a different number of missed pairs");
    for (size_t k = 0; k < expected.size(); ++k) {
        const Pair &pair = missed.pairs.at(qsizetype(k));
        if (Text(pair.english.constData(), size_t(pair.english.size())) != expected[k].first ||
            Text(pair.japanese.constData(), size_t(pair.japanese.size())) != expected[k].second)
            Fail("a missed pair differs");
    }
    return 0;
}
