// The tables' source on Windows: the system's own code page 932 (MultiByteToWideChar and
// WideCharToMultiByte), which is what the program always read and wrote with there. Where
// Windows has an answer of its own for bytes that are no character (a private-use or control
// stand-in, a '・'), the program's rules decide instead, so that every byte reads and writes
// as it does on Linux.

#include "Cp932.h"

#include <windows.h>

#include <utility>

namespace {
constexpr UINT kCodePage = 932;
// What a byte that is no character reads as, and a pair that is none.
constexpr char16_t kByteStandIn = 0x001A;
constexpr char16_t kPairStandIn = 0xFFFD;

// ICU's table, which the program reads with on Linux, keeps three controls in IBM's order:
// 0x1A, 0x1C and 0x7F read as U+001C, U+007F and U+001A (and are written back so). The same
// here, so that a text reads as the same characters on both systems; the bytes are the same.
char16_t IbmControl(char16_t character)
{
    switch (character) {
    case 0x1A:
        return 0x1C;
    case 0x1C:
        return 0x7F;
    case 0x7F:
        return 0x1A;
    default:
        return character;
    }
}

bool IsTrail(int byte)
{
    return (byte >= 0x40 && byte <= 0x7E) || (byte >= 0x80 && byte <= 0xFC);
}

// One character, or 0 when Windows calls the bytes invalid or reads them as more than one.
char16_t ReadOne(const char *bytes, int size)
{
    wchar_t text[4] = {};
    const int length = MultiByteToWideChar(kCodePage, MB_ERR_INVALID_CHARS, bytes, size, text, 4);
    return length == 1 ? char16_t(text[0]) : char16_t(0);
}

// Characters that a writer leaves out rather than replace when the code page lacks them: they
// have no look of their own (soft hyphen, joiners, marks of direction, variation selectors).
bool IsIgnorable(uint32_t unit)
{
    static constexpr struct
    {
        uint32_t first, last;
    } ranges[] = {{0x00AD, 0x00AD}, {0x034F, 0x034F}, {0x061C, 0x061C}, {0x115F, 0x1160}, {0x17B4, 0x17B5},
                  {0x180B, 0x180F}, {0x200B, 0x200F}, {0x202A, 0x202E}, {0x2060, 0x206F}, {0x3164, 0x3164},
                  {0xFE00, 0xFE0F}, {0xFEFF, 0xFEFF}, {0xFFA0, 0xFFA0}, {0xFFF0, 0xFFF8}};
    for (const auto &range : ranges)
        if (unit >= range.first && unit <= range.last)
            return true;
    return false;
}
} // namespace

void Cp932::readBytes()
{
    for (int byte = 0; byte < 256; ++byte) {
        m_lead[byte] = IsDBCSLeadByteEx(kCodePage, BYTE(byte));
        if (m_lead[byte])
            continue;
        const char one = char(byte);
        const char16_t character = ReadOne(&one, 1);
        // Windows reads the bytes the code page leaves empty (0x80, 0xA0, 0xFD to 0xFF) as a
        // control or a private-use character; they are no character of the code page.
        const bool empty =
            (character >= 0x80 && character <= 0x9F) || (character >= 0xE000 && character <= 0xF8FF);
        m_single[byte] = (byte == 0 || character != 0) && !empty
                             ? Step{IbmControl(character), 1, Step::Character}
                             : Step{kByteStandIn, 1, Step::StandIn};
    }
}

void Cp932::readPairs()
{
    // A pair that is no character takes its trail along when the trail could end one, and
    // otherwise leaves it to be read again on its own.
    for (int lead = 0; lead < 256; ++lead) {
        for (int trail = 0; m_lead[lead] && trail < 256; ++trail) {
            const char two[] = {char(lead), char(trail)};
            const char16_t character = IsTrail(trail) ? ReadOne(two, 2) : char16_t(0);
            m_pairs[size_t(lead) << 8 | trail] = character != 0   ? Step{character, 2, Step::Character}
                                                 : IsTrail(trail) ? Step{kPairStandIn, 2, Step::StandIn}
                                                                  : Step{kByteStandIn, 1, Step::StandIn};
        }
    }
}

void Cp932::writeCharacters()
{
    // Only bytes that read back as a character count as written; a character Windows would
    // write as something like it (best fit) or as its default '?' is not. The log writes such
    // a character as the code page's substitute (FC FC), bar for the first one (U+0080), and
    // leaves out the ignorable ones: both then show as '?'.
    bool unwritableBefore = false;
    for (uint32_t unit = 0; unit < 0x10000; ++unit) {
        if (unit >= 0xD800 && unit < 0xE000)
            continue;
        // For the three controls, the one Windows writes as the byte this one is read from.
        const wchar_t character = wchar_t(IbmControl(IbmControl(char16_t(unit))));
        char bytes[4] = {};
        BOOL usedDefault = FALSE;
        const int size = WideCharToMultiByte(kCodePage, WC_NO_BEST_FIT_CHARS, &character, 1, bytes, 4,
                                             nullptr, &usedDefault);
        const auto first = uint8_t(bytes[0]);
        const bool pair = size == 2 && m_lead[first];
        const uint16_t code = pair ? uint16_t(first << 8 | uint8_t(bytes[1])) : first;
        const Step step = size == 1 && !m_lead[first] ? m_single[first] : pair ? m_pairs[code] : Step{};
        if (!usedDefault && step.kind == Step::Character) {
            m_written[unit] = code;
            continue;
        }
        // ICU's table writes one private-use character as the numero sign (87 82), a form IBM
        // gave it; the log on Linux has always done so. It reads back as the sign: never held.
        if (unit == 0xF86F) {
            m_written[unit] = 0x8782;
            continue;
        }
        if (std::exchange(unwritableBefore, true) && !IsIgnorable(unit))
            m_written[unit] = 0xFCFC;
    }
}
