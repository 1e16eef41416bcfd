#include "StringList.h"

#include "Exceptions.h"
#include "FastPaths.h"
#include "FileBytes.h"

#include <new>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace {
int liveInstances = 0;

#if defined(__x86_64__)
// The scanning state of LineBreaks, as the caller's own copy, so that it stays in registers.
struct BlockState
{
    std::vector<uint32_t> &starts;
    qsizetype start;
    qsizetype lastEnd;
    uint32_t carryCR = 0;
};
#endif

// Where the lines of a text start, by the line rules: a line ends at CR, at LF, or at CR LF
// taken as one break; a NUL ends the text; a break at the very end adds no line.
class LineBreaks
{
public:
    explicit LineBreaks(qsizetype size) : m_end(size)
    {
        // Room for lines of eight bytes on average; untouched room costs address space, not
        // memory, and a file of shorter lines only makes the list grow once or twice.
        starts.reserve(size_t(size / 8 + 1));
        AdviseHugePages(starts.data(), qsizetype(starts.capacity() * sizeof(uint32_t)));
    }

    // One byte that is CR or LF (when it is an end of a line or the LF of a CR LF).
    void Break(qsizetype at, bool endsLine)
    {
        if (endsLine) {
            starts.push_back(uint32_t(m_start));
            m_lastEnd = at;
        }
        m_start = at + 1;
    }
    void EndAt(qsizetype at) { m_end = at; }
#if defined(__x86_64__)
    BlockState State()
    {
        return {starts, m_start, m_lastEnd};
    }
    void Take(const BlockState &state)
    {
        m_start = state.start;
        m_lastEnd = state.lastEnd;
    }
#endif

    // The last line, when the text does not end with a break.
    void Finish()
    {
        if (m_start < m_end) {
            starts.push_back(uint32_t(m_start));
            m_lastEnd = m_end;
        }
    }
    qsizetype LastEnd() const
    {
        return m_lastEnd;
    }

    std::vector<uint32_t> starts;

private:
    qsizetype m_start = 0;
    qsizetype m_end;
    qsizetype m_lastEnd = 0;
};

// From byte from on, one at a time, until the end or a NUL; afterCR tells whether the byte
// before from was a CR.
void ScanScalar(const char *text, qsizetype from, qsizetype size, bool afterCR, LineBreaks &breaks)
{
    for (qsizetype i = from; i < size; ++i) {
        const char c = text[i];
        if (c == '\0') {
            breaks.EndAt(i);
            return;
        }
        if (c == '\r' || c == '\n')
            breaks.Break(i, c == '\r' || !afterCR);
        afterCR = c == '\r';
    }
}

#if defined(__x86_64__)
// The CR, LF and NUL bits of one block of up to 32 bytes at base; false at a NUL.
__attribute__((always_inline)) inline bool TakeBlock(uint32_t cr, uint32_t lf, uint32_t nul, qsizetype base,
                                                     BlockState &state)
{
    if (nul != 0) {
        // Only the bytes before the NUL count.
        const uint32_t before = (nul & -nul) - 1;
        cr &= before;
        lf &= before;
    }
    const uint32_t ends = cr | (lf & ~(cr << 1 | state.carryCR));
    state.carryCR = cr >> 31;
    for (uint32_t all = cr | lf; all != 0; all &= all - 1) {
        const qsizetype at = base + __builtin_ctz(all);
        if (ends & (all & -all)) {
            state.starts.push_back(uint32_t(state.start));
            state.lastEnd = at;
        }
        state.start = at + 1;
    }
    return nul == 0;
}

__attribute__((target("avx2"))) void ScanWide(const char *text, qsizetype size, LineBreaks &breaks)
{
    const __m256i cr = _mm256_set1_epi8('\r');
    const __m256i lf = _mm256_set1_epi8('\n');
    const __m256i nul = _mm256_setzero_si256();
    BlockState state = breaks.State();
    qsizetype i = 0;
    for (; i + 32 <= size; i += 32) {
        const __m256i bytes = _mm256_loadu_si256(reinterpret_cast<const __m256i *>(text + i));
        const uint32_t nulBits = uint32_t(_mm256_movemask_epi8(_mm256_cmpeq_epi8(bytes, nul)));
        if (!TakeBlock(uint32_t(_mm256_movemask_epi8(_mm256_cmpeq_epi8(bytes, cr))),
                       uint32_t(_mm256_movemask_epi8(_mm256_cmpeq_epi8(bytes, lf))), nulBits, i, state)) {
            breaks.Take(state);
            breaks.EndAt(i + __builtin_ctz(nulBits));
            return;
        }
    }
    breaks.Take(state);
    ScanScalar(text, i, size, state.carryCR != 0, breaks);
}

void ScanNarrow(const char *text, qsizetype size, LineBreaks &breaks)
{
    const __m128i cr = _mm_set1_epi8('\r');
    const __m128i lf = _mm_set1_epi8('\n');
    const __m128i nul = _mm_setzero_si128();
    BlockState state = breaks.State();
    qsizetype i = 0;
    for (; i + 16 <= size; i += 16) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i *>(text + i));
        // Sixteen bytes: the CR of bit 15 carries into the next block.
        const uint32_t crBits = uint32_t(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, cr)));
        const uint32_t nulBits = uint32_t(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, nul)));
        if (!TakeBlock(crBits, uint32_t(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, lf))), nulBits, i, state)) {
            breaks.Take(state);
            breaks.EndAt(i + __builtin_ctz(nulBits));
            return;
        }
        state.carryCR = crBits >> 15;
    }
    breaks.Take(state);
    ScanScalar(text, i, size, state.carryCR != 0, breaks);
}
#endif

// One pass over the bytes, 32 or 16 at a time where the processor allows.
void ScanLines(const char *text, qsizetype size, LineBreaks &breaks)
{
#if defined(__x86_64__)
    const FastPath path = HeldFastPath();
    if (path == FastPath::Widest && HasAvx2())
        ScanWide(text, size, breaks);
    else if (path != FastPath::Plain)
        ScanNarrow(text, size, breaks);
    else
        ScanScalar(text, 0, size, false, breaks);
#else
    ScanScalar(text, 0, size, false, breaks);
#endif
    breaks.Finish();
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
    LineBreaks breaks(text.size());
    ScanLines(text.constData(), text.size(), breaks);

    LineOrder order;
    order.Reset(int(breaks.starts.size()));
    m_order = std::move(order);
    m_loaded = text;
    m_starts.swap(breaks.starts);
    m_lastEnd = uint32_t(breaks.LastEnd());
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
