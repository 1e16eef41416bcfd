// The leading-number reader of the header lines, against a reader that keeps the digits as
// text and decides the saturation by comparing decimal strings.

#include "NumberReading.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {
int ReferenceNumber(const std::string &line)
{
    size_t at = line.find_first_not_of(" \t\n\v\f\r");
    if (at == std::string::npos)
        return 0;
    bool negative = false;
    // Just one sign is taken, so "+-5" has no digits after it and reads as 0.
    if (line[at] == '+' || line[at] == '-')
        negative = line[at++] == '-';
    std::string digits;
    while (at < line.size() && line[at] >= '0' && line[at] <= '9')
        digits += line[at++];
    // Leading zeros would spoil the comparison by length below. For "000" the search finds nothing
    // and the erase empties the string, which gives 0.
    digits.erase(0, digits.find_first_not_of('0'));
    if (digits.empty())
        return 0;
    const std::string limit = negative ? "2147483648" : "2147483647";
    // Strings of equal length order as their numbers do: "2147483648" is beyond the positive limit
    // but equal to the negative one, so it stands there.
    const bool beyond = digits.size() > limit.size() || (digits.size() == limit.size() && digits > limit);
    if (beyond)
        return negative ? INT32_MIN : INT32_MAX;
    // At most ten digits are left, so stoll cannot overflow, and 2147483648 is negated before it
    // is narrowed to int.
    const long long value = std::stoll(digits);
    return int(negative ? -value : value);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const std::string line(reinterpret_cast<const char *>(data), size);
    const int expected = ReferenceNumber(line);
    const int read = ReadLeadingNumber(AnsiString(line.data(), qsizetype(line.size())));
    if (read != expected) {
        std::fprintf(stderr, "mismatch: read %d, expected %d\n", read, expected);
        std::abort();
    }
    return 0;
}
