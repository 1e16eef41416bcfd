#include "StringList.h"

#include "Exceptions.h"
#include "FileBytes.h"

#include <cstring>
#include <new>

namespace {
int liveInstances = 0;

size_t countLineFeeds(const AnsiString &text)
{
    size_t count = 0;
    const char *at = text.constData();
    const char *const end = at + text.size();
    while ((at = static_cast<const char *>(std::memchr(at, '\n', size_t(end - at))))) {
        ++count;
        ++at;
    }
    return count;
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
    // Spans hold 32-bit offsets; a text past that is more than any question file needs.
    if (text.size() >= qsizetype(AddedFlag))
        throw std::bad_alloc();
    std::vector<Span> lines;
    lines.reserve(countLineFeeds(text) + 1); // exact for LF and CR LF files
    SplitLines(text.constData(), text.size(), [&](qsizetype begin, qsizetype length) {
        lines.push_back(Span{uint32_t(begin), uint32_t(length)});
    });
    // Copying the spans costs time and a second block at once: only worth it for real waste.
    if (lines.capacity() > lines.size() + lines.size() / 4)
        lines.shrink_to_fit();
    m_loaded = text;
    m_added.clear();
    m_lines.swap(lines);
}

void TStringList::checkIndex(int index) const
{
    if (index < 0 || index >= Count())
        throw EStringListError(index);
}

AnsiString TStringList::Strings(int index) const
{
    checkIndex(index);
    const Span span = m_lines[size_t(index)];
    const AnsiString &block = (span.length & AddedFlag) ? m_added : m_loaded;
    return block.mid(span.offset, span.length & ~AddedFlag);
}

TStringList::Span TStringList::store(const AnsiString &line)
{
    if (m_added.size() + line.size() >= qsizetype(AddedFlag))
        throw std::bad_alloc();
    const Span span{uint32_t(m_added.size()), uint32_t(line.size()) | AddedFlag};
    m_added += line;
    return span;
}

int TStringList::Add(const AnsiString &line)
{
    m_lines.push_back(store(line));
    return Count() - 1;
}

void TStringList::Insert(int index, const AnsiString &line)
{
    if (index < 0 || index > Count())
        throw EStringListError(index);
    const Span span = store(line);
    m_lines.insert(m_lines.begin() + index, span);
}

void TStringList::Delete(int index)
{
    checkIndex(index);
    m_lines.erase(m_lines.begin() + index);
}

void TStringList::Clear()
{
    m_lines.clear();
    m_loaded.clear();
    m_added.clear();
}

qsizetype TStringList::ByteSize() const
{
    return m_loaded.capacity() + m_added.capacity() + qsizetype(m_lines.capacity() * sizeof(Span));
}
