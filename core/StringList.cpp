#include "StringList.h"

#include "Exceptions.h"
#include "FileBytes.h"

#include <new>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace {
int liveInstances = 0;

// Calls onBreak(position) for every CR, LF and NUL in order until it returns false. One pass
// over the bytes, 32 or 16 at a time where the processor allows.
template <typename OnBreak>
qsizetype ScanBreaksScalar(const char *text, qsizetype from, qsizetype size, OnBreak &onBreak)
{
    for (qsizetype i = from; i < size; ++i) {
        const char c = text[i];
        if ((c == '\r' || c == '\n' || c == '\0') && !onBreak(i))
            return i;
    }
    return size;
}

#if defined(__x86_64__)
template <typename OnBreak> bool DrainMask(uint32_t mask, qsizetype base, OnBreak &onBreak)
{
    while (mask != 0) {
        if (!onBreak(base + __builtin_ctz(mask)))
            return false;
        mask &= mask - 1;
    }
    return true;
}

template <typename OnBreak>
__attribute__((target("avx2"))) void ScanBreaksWide(const char *text, qsizetype size, OnBreak &onBreak)
{
    const __m256i cr = _mm256_set1_epi8('\r');
    const __m256i lf = _mm256_set1_epi8('\n');
    const __m256i nul = _mm256_setzero_si256();
    qsizetype i = 0;
    for (; i + 32 <= size; i += 32) {
        const __m256i bytes = _mm256_loadu_si256(reinterpret_cast<const __m256i *>(text + i));
        const __m256i hits =
            _mm256_or_si256(_mm256_or_si256(_mm256_cmpeq_epi8(bytes, cr), _mm256_cmpeq_epi8(bytes, lf)),
                            _mm256_cmpeq_epi8(bytes, nul));
        if (!DrainMask(uint32_t(_mm256_movemask_epi8(hits)), i, onBreak))
            return;
    }
    ScanBreaksScalar(text, i, size, onBreak);
}

template <typename OnBreak> void ScanBreaksNarrow(const char *text, qsizetype size, OnBreak &onBreak)
{
    const __m128i cr = _mm_set1_epi8('\r');
    const __m128i lf = _mm_set1_epi8('\n');
    const __m128i nul = _mm_setzero_si128();
    qsizetype i = 0;
    for (; i + 16 <= size; i += 16) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i *>(text + i));
        const __m128i hits = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(bytes, cr), _mm_cmpeq_epi8(bytes, lf)),
                                          _mm_cmpeq_epi8(bytes, nul));
        if (!DrainMask(uint32_t(_mm_movemask_epi8(hits)), i, onBreak))
            return;
    }
    ScanBreaksScalar(text, i, size, onBreak);
}
#endif

template <typename OnBreak> void ScanBreaks(const char *text, qsizetype size, OnBreak onBreak)
{
#if defined(__x86_64__)
    static const bool wide = __builtin_cpu_supports("avx2");
    if (wide)
        ScanBreaksWide(text, size, onBreak);
    else
        ScanBreaksNarrow(text, size, onBreak);
#else
    ScanBreaksScalar(text, 0, size, onBreak);
#endif
}
} // namespace

TStringList::TStringList()
{
    ++liveInstances;
}

TStringList::~TStringList()
{
    --liveInstances;
}

int TStringList::LiveInstances()
{
    return liveInstances;
}

void TStringList::LoadFromFile(const QString &path)
{
    SetText(ReadFileBytes(path));
}

void TStringList::SetText(const AnsiString &text)
{
    // Starts are 32-bit and line numbers int: a text past that is more than any question
    // file needs.
    if (text.size() >= qsizetype(0x80000000u))
        throw std::bad_alloc();
    const char *const bytes = text.constData();
    std::vector<uint32_t> starts;
    // Room for lines of eight bytes on average; untouched room costs address space, not
    // memory, and a file of shorter lines only makes the list grow once or twice.
    starts.reserve(size_t(text.size() / 8 + 1));
    AdviseHugePages(starts.data(), qsizetype(starts.capacity() * sizeof(uint32_t)));
    qsizetype start = 0;
    qsizetype end = text.size();
    qsizetype lastCR = -2;
    qsizetype lastEnd = 0;
    ScanBreaks(bytes, text.size(), [&](qsizetype at) {
        const char c = bytes[at];
        if (c == '\0') {
            end = at;
            return false;
        }
        if (c == '\n' && at == lastCR + 1) {
            start = at + 1; // the LF of a CR LF
            return true;
        }
        starts.push_back(uint32_t(start));
        lastEnd = at;
        start = at + 1;
        if (c == '\r')
            lastCR = at;
        return true;
    });
    if (start < end) {
        starts.push_back(uint32_t(start));
        lastEnd = end;
    }

    LineOrder order;
    order.Reset(int(starts.size()));
    m_order = std::move(order);
    m_loaded = text;
    m_starts.swap(starts);
    m_lastEnd = uint32_t(lastEnd);
    m_added.clear();
}

void TStringList::checkIndex(int index) const
{
    if (index < 0 || index >= Count())
        throw EStringListError(index);
}

AnsiString TStringList::Strings(int index) const
{
    checkIndex(index);
    const uint32_t line = m_order.At(index);
    if (line >= m_starts.size())
        return m_added[line - m_starts.size()];
    const uint32_t start = m_starts[line];
    uint32_t end = m_lastEnd;
    if (line + 1 < m_starts.size()) {
        // The next line starts after this one's break: one byte, or two for CR LF.
        end = m_starts[line + 1] - 1;
        const char *const bytes = m_loaded.constData();
        if (end > start && bytes[end] == '\n' && bytes[end - 1] == '\r')
            --end;
    }
    return m_loaded.mid(start, end - start);
}

uint32_t TStringList::store(const AnsiString &line)
{
    if (m_starts.size() + m_added.size() >= 0x7fffffffu)
        throw std::bad_alloc();
    m_added.push_back(line);
    return uint32_t(m_starts.size() + m_added.size() - 1);
}

int TStringList::Add(const AnsiString &line)
{
    m_order.Insert(Count(), store(line));
    return Count() - 1;
}

void TStringList::Insert(int index, const AnsiString &line)
{
    if (index < 0 || index > Count())
        throw EStringListError(index);
    m_order.Insert(index, store(line));
}

void TStringList::Delete(int index)
{
    checkIndex(index);
    m_order.Erase(index);
}

void TStringList::Move(int curIndex, int newIndex)
{
    if (curIndex == newIndex)
        return;
    checkIndex(curIndex);
    checkIndex(newIndex);
    m_order.Move(curIndex, newIndex);
}

void TStringList::Clear()
{
    m_order.Reset(0);
    m_loaded.clear();
    m_starts.clear();
    m_lastEnd = 0;
    m_added.clear();
}

qsizetype TStringList::ByteSize() const
{
    qsizetype bytes =
        m_loaded.capacity() + qsizetype(m_starts.size() * sizeof(uint32_t)) + m_order.ByteSize();
    for (const AnsiString &line : m_added)
        bytes += line.capacity();
    return bytes;
}
