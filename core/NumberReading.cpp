#include "NumberReading.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace {
bool IsAsciiSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}
} // namespace

int ReadLeadingNumber(const AnsiString &line)
{
    const char *p = line.constData();
    const char *const end = p + line.size();
    while (p != end && IsAsciiSpace(*p))
        ++p;
    bool negative = false;
    if (p != end && (*p == '+' || *p == '-')) {
        negative = *p == '-';
        ++p;
    }
    // Counted in 64 bits and held at the 32-bit limit, so a long run of digits never wraps.
    const int64_t limit = negative ? -int64_t(std::numeric_limits<int32_t>::min())
                                   : int64_t(std::numeric_limits<int32_t>::max());
    int64_t value = 0;
    for (; p != end && *p >= '0' && *p <= '9'; ++p)
        value = std::min(limit, value * 10 + (*p - '0'));
    return int(negative ? -value : value);
}
