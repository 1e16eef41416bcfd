#pragma once
// Code page 932 (Shift-JIS) both ways, for captions, files and the answer log alike. The
// tables are made once, on first use, from the system's converter (ICU's "CP932" on Linux,
// Windows' own code page 932 there): each byte and each lead and trail pair read alone, each
// character of the basic plane written alone. Both give the same tables.
// Reading is then a table look-up a character, at memory speed, and gives what the converter
// gives, stand-ins for unreadable bytes included.

#include <QByteArray>
#include <QList>
#include <QString>

#include <bit>
#include <cstdint>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

class Cp932
{
public:
    // How the converter reads the character that starts at a byte.
    struct Step
    {
        enum Kind : uint8_t {
            Character, // bytes of the code page
            StandIn,   // bytes it cannot read, shown as the converter's stand-in character
            Dropped,   // a lead byte cut off by the end of the text: it reads as nothing
        };
        char16_t character = 0;
        uint8_t length = 1; // bytes taken: one, or a lead and its trail
        Kind kind = StandIn;
    };
    static constexpr uint16_t kNoBytes = 0xFFFF;

    static const Cp932 &Tables();

    Step StepAt(const uint8_t *in, const uint8_t *end) const
    {
        if (!m_lead[*in])
            return m_single[*in];
        if (end - in < 2)
            return Step{0, 1, Step::Dropped};
        return m_pairs[size_t(in[0]) << 8 | in[1]];
    }
    // Whether the step's character is written back as the bytes it was read from (the code
    // page reads some characters from two places and writes them to one).
    bool WrittenBack(const Step &step, const uint8_t *in) const
    {
        const uint16_t bytes = step.length == 1 ? in[0] : uint16_t(in[0] << 8 | in[1]);
        return step.kind == Step::Character && m_written[step.character] == bytes;
    }
    // The bytes the converter writes for a character, as the log writes them (see the
    // tables' making): one byte below 0x100, lead and trail byte above, kNoBytes for none.
    uint16_t Written(char16_t character) const { return m_written[character]; }
    // Whether bytes 0x20 to 0x7E read as themselves and are written back so, which lets runs
    // of them be copied wholesale. (0x7F is not one: the code page swaps it with a control.)
    bool PrintableAsciiSame() const { return m_printableAsciiSame; }

    // As the converter reads a text started afresh: a lead byte left at the end is dropped.
    QString Decode(QByteArrayView bytes) const;
    // Where bytes stand that are neither a character alone nor a lead and trail pair.
    QList<qsizetype> InvalidPositions(QByteArrayView bytes) const;
    // A character the code page cannot hold becomes '?', as Windows writes it; unheld, when
    // given, receives where each such character starts. A surrogate pair is one character.
    QByteArray Encode(QStringView text, QList<qsizetype> *unheld) const;

private:
    Cp932();
    // From the system's converter (Cp932Icu.cpp, win/Cp932Windows.cpp).
    void readBytes();
    void readPairs();
    void writeCharacters();
    // The characters whose written bytes read back as themselves alone.
    void holdCharacters();

    bool m_lead[256] = {};
    Step m_single[256];
    std::vector<Step> m_pairs = std::vector<Step>(0x10000);
    std::vector<uint16_t> m_written = std::vector<uint16_t>(0x10000, kNoBytes);
    std::vector<uint16_t> m_held = std::vector<uint16_t>(0x10000, kNoBytes);
    bool m_printableAsciiSame = false;
};

// Whether the decoders copy runs of printable ASCII sixteen bytes at a time: the tables
// allow it and the fast path is not held off.
bool CopiesPrintableRuns();

#if defined(__SSE2__)
// The run of printable ASCII at the start of in's sixteen bytes, copied as characters to
// into. Sixteen characters are stored whatever the run: the caller has room for a character
// a byte read, and writes over what lies past the run next.
inline int CopyPrintableRun(const uint8_t *in, char16_t *into)
{
    const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i *>(in));
    // A signed comparison: bytes from 0x80 up end the run as well as controls do.
    const __m128i outside =
        _mm_or_si128(_mm_cmplt_epi8(chunk, _mm_set1_epi8(0x20)), _mm_cmpeq_epi8(chunk, _mm_set1_epi8(0x7F)));
    const auto stops = unsigned(_mm_movemask_epi8(outside));
    const int run = stops ? std::countr_zero(stops) : 16;
    if (run > 0) {
        const __m128i zero = _mm_setzero_si128();
        _mm_storeu_si128(reinterpret_cast<__m128i *>(into), _mm_unpacklo_epi8(chunk, zero));
        _mm_storeu_si128(reinterpret_cast<__m128i *>(into + 8), _mm_unpackhi_epi8(chunk, zero));
    }
    return run;
}
#endif
