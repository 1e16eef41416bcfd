#pragma once
// TStringList: the ordered list of text lines that holds a question file.
//
// A loaded file is kept as its own block of bytes with a 4-byte start per line; the end of
// a line follows from where the next one starts. The order of the lines is kept apart (see
// LineOrder), so moving a line costs no shifting of the whole list. Lines added later are
// kept one by one. Every indexed access checks its index and raises the list-index error.
//
// The line rules of a loaded text: CR LF, a lone LF and a lone CR each end a line (so LF CR
// gives an empty line between), a final break adds no empty line, a NUL ends the text and
// nothing is trimmed.

#include "AnsiString.h"
#include "LineOrder.h"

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

    int Count() const { return m_order.Count(); }
    AnsiString Strings(int index) const;
    AnsiString operator[](int index) const { return Strings(index); }
    int Add(const AnsiString &line);
    void Insert(int index, const AnsiString &line);
    void Delete(int index);
    // The line at curIndex ends at newIndex; the lines between close up.
    void Move(int curIndex, int newIndex);

    // How many lists exist right now; lets tests see that the word list is freed once.
    static int LiveInstances();

private:
    void checkIndex(int index) const;
    uint32_t store(const AnsiString &line);

    AnsiString m_loaded;
    std::vector<uint32_t> m_starts;  // of the loaded lines, in file order
    uint32_t m_lastEnd = 0;          // where the last loaded line's bytes end
    std::vector<AnsiString> m_added; // line number m_starts.size() + k is m_added[k]
    LineOrder m_order;
};
