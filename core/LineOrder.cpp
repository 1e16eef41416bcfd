/*
 * Maps positions to line numbers through two parallel tables: the blocks, and the position each
 * block starts at. A lookup searches the starts for its block; a change edits the numbers of one
 * block and then has renumber() correct the starts from there on. Insert splits a block that has
 * grown too long and Erase joins small neighbours, which keeps both the shifting and the table
 * short.
 */
#include "LineOrder.h"

#include <algorithm>

namespace {
// Large enough that the block table stays small at millions of lines, small enough that
// shifting inside a block is a few kilobytes.
constexpr uint32_t kBlockLines = 2048;
} // namespace

void LineOrder::Reset(int count)
{
    m_blocks.clear();
    m_starts.clear();
    m_count = count;
    // 5000 lines give blocks starting at 0, 2048 and 4096, the last with 904 lines.
    for (uint32_t first = 0; first < uint32_t(count); first += kBlockLines) {
        Block block;
        block.first = first;
        block.size = std::min(kBlockLines, uint32_t(count) - first);
        m_blocks.push_back(std::move(block));
        m_starts.push_back(int(first));
    }
}

size_t LineOrder::locate(int index, int &offset) const
{
    // Finds the last start not above index: with starts 0, 2048 and 4096, index 2048 gives block
    // 1, offset 0. There must be at least one block, or the subtraction wraps.
    const auto after = std::upper_bound(m_starts.begin(), m_starts.end(), index);
    const size_t block = size_t(after - m_starts.begin()) - 1;
    offset = index - m_starts[block];
    return block;
}

uint32_t LineOrder::At(int index) const
{
    int offset = 0;
    const Block &block = m_blocks[locate(index, offset)];
    return block.lines.empty() ? block.first + uint32_t(offset) : block.lines[size_t(offset)];
}

void LineOrder::spellOut(Block &block)
{
    if (!block.lines.empty())
        return;
    block.lines.resize(block.size);
    for (uint32_t k = 0; k < block.size; ++k)
        block.lines[k] = block.first + k;
}

void LineOrder::renumber(size_t from)
{
    m_starts.resize(m_blocks.size());
    // The starts before from must still be right, since counting goes on from the one just before
    // it.
    int start = from == 0 ? 0 : m_starts[from - 1] + int(m_blocks[from - 1].size);
    for (size_t b = from; b < m_blocks.size(); ++b) {
        m_starts[b] = start;
        start += int(m_blocks[b].size);
    }
}

void LineOrder::Insert(int index, uint32_t line)
{
    if (m_blocks.empty()) {
        m_blocks.push_back(Block{line, 1, {}});
        m_starts.push_back(0);
        m_count = 1;
        return;
    }
    int offset = 0;
    // A line added at the end has no position to look up yet, so the last line's block is taken.
    size_t b = locate(std::min(index, m_count - 1), offset);
    if (index == m_count)
        offset = int(m_blocks[b].size);
    Block &block = m_blocks[b];
    spellOut(block);
    block.lines.insert(block.lines.begin() + offset, line);
    ++block.size;
    ++m_count;
    // At 4097 lines the block keeps 2048 and the tail takes 2049. The insertion may move the
    // blocks in memory, so the reference is not used after it.
    if (block.size > 2 * kBlockLines) {
        Block tail;
        tail.lines.assign(block.lines.begin() + kBlockLines, block.lines.end());
        tail.size = uint32_t(tail.lines.size());
        block.lines.resize(kBlockLines);
        block.lines.shrink_to_fit();
        block.size = kBlockLines;
        m_blocks.insert(m_blocks.begin() + std::ptrdiff_t(b) + 1, std::move(tail));
    }
    renumber(b);
}

void LineOrder::Erase(int index)
{
    int offset = 0;
    const size_t b = locate(index, offset);
    Block &block = m_blocks[b];
    spellOut(block);
    block.lines.erase(block.lines.begin() + offset);
    --block.size;
    --m_count;
    // An empty block has to go: without numbers it would pass for one still in loaded order.
    if (block.size == 0) {
        m_blocks.erase(m_blocks.begin() + std::ptrdiff_t(b));
    } else if (b + 1 < m_blocks.size() && block.size + m_blocks[b + 1].size <= kBlockLines) {
        // Blocks worn down by removals join their neighbour, so the table stays short.
        Block &next = m_blocks[b + 1];
        spellOut(next);
        block.lines.insert(block.lines.end(), next.lines.begin(), next.lines.end());
        block.size += next.size;
        m_blocks.erase(m_blocks.begin() + std::ptrdiff_t(b) + 1);
    }
    renumber(b);
}

// The target counts positions after the removal: moving 0 to 2 in A B C gives B C A.
void LineOrder::Move(int from, int to)
{
    const uint32_t line = At(from);
    Erase(from);
    Insert(to, line);
}
