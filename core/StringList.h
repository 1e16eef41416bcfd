#pragma once
// TStringList: the ordered list of text lines that holds a question file.
//
// A loaded file is kept as one block of bytes with an 8-byte span per line, so a
// million-pair file costs little more than the file itself. Lines added later live in a
// second block. Every indexed access checks its index and raises the list-index error.

#include "AnsiString.h"

#include <QString>
#include <cstdint>
#include <vector>

class TStringList
{
public:
    TStringList();
    ~TStringList();
    TStringList(const TStringList &) = delete;
    TStringList &operator=(const TStringList &) = delete;

    // Replaces the whole list; on failure the list is left as it was.
    void LoadFromFile(const QString &path);
    void SetText(const AnsiString &text);

    int Count() const { return int(m_lines.size()); }
    AnsiString Strings(int index) const;
    AnsiString operator[](int index) const { return Strings(index); }
    int Add(const AnsiString &line);
    void Insert(int index, const AnsiString &line);
    void Delete(int index);
    void Clear();

    // Bytes held for the lines, for the memory benchmark.
    qsizetype ByteSize() const;

    // How many lists exist right now; lets tests see that the word list is freed once.
    static int LiveInstances();

private:
    struct Span
    {
        uint32_t offset;
        uint32_t length; // top bit set: the bytes are in m_added, not m_loaded
    };
    static constexpr uint32_t AddedFlag = 0x80000000u;

    void checkIndex(int index) const;
    Span store(const AnsiString &line);

    AnsiString m_loaded;
    AnsiString m_added;
    std::vector<Span> m_lines;
};

// The line rules of a loaded text: CR LF, a lone LF and a lone CR each end a line (so LF CR
// gives an empty line between), a final break adds no empty line, a NUL ends the text and
// nothing is trimmed. Calls onLine(begin, length) for each line.
template<typename OnLine>
void SplitLines(const char *text, qsizetype size, OnLine onLine)
{
    qsizetype start = 0;
    qsizetype i = 0;
    while (i < size) {
        const char c = text[i];
        if (c == '\0') {
            size = i;
            break;
        }
        if (c == '\r' || c == '\n') {
            onLine(start, i - start);
            ++i;
            if (c == '\r' && i < size && text[i] == '\n')
                ++i;
            start = i;
        } else {
            ++i;
        }
    }
    if (start < size)
        onLine(start, size - start);
}
