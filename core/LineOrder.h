#pragma once
// The order of a string list's lines as a sequence of line numbers, kept in blocks of a few
// thousand: reading a position, inserting, removing and moving a line each cost about the
// square root of the length instead of shifting everything after it. A block still in the
// order it was loaded in holds no numbers at all, so a fresh list costs nothing here.

#include <QtGlobal>
#include <cstdint>
#include <vector>

class LineOrder
{
public:
    // The lines 0 … count-1 in order.
    void Reset(int count);
    int Count() const { return m_count; }
    uint32_t At(int index) const;
    void Insert(int index, uint32_t line);
    void Erase(int index);
    // The line at from ends at to; those between close up.
    void Move(int from, int to);

private:
    struct Block
    {
        uint32_t first = 0; // while lines is empty, the block is first, first+1, …
        uint32_t size = 0;
        std::vector<uint32_t> lines;
    };

    // The block holding index (index == Count() gives the last block) and the offset in it.
    size_t locate(int index, int &offset) const;
    void spellOut(Block &block);
    // Starts of the blocks from the given one on, after a change of size there.
    void renumber(size_t from);

    std::vector<Block> m_blocks;
    std::vector<int> m_starts;
    int m_count = 0;
};
