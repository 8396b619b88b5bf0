/*
 * Keeps the dock as a row of slots in which equal kinds stand together and three in a row vanish.
 * Two arrays, the kinds and the board tiles they came from, must be shifted in step; entries at or
 * past size are stale and ignored.
 */
#include "game/level/solver/DockModel.h"

namespace Orchardine
{

// The first free slot, or the slot after the group of `kind`; −1 when that group reaches the end.
int DockModel::PlaceFor(int kind) const
{
    for (int i = 0; i < capacity; ++i)
    {
        if (i >= size) return i;
        if (slots[static_cast<std::size_t>(i)] != kind) continue;
        int end = i;
        while (end < size && slots[static_cast<std::size_t>(end)] == kind)
            ++end;
        return end < capacity ? end : -1;
    }
    return -1;
}

bool DockModel::Submit(int kind, int tile)
{
    const int index = PlaceFor(kind);
    if (index < 0 || size == capacity) return false;
    // Moves from the right end so that no entry is overwritten before it is copied.
    for (int i = size; i > index; --i)
    {
        slots[static_cast<std::size_t>(i)] = slots[static_cast<std::size_t>(i - 1)];
        tiles[static_cast<std::size_t>(i)] = tiles[static_cast<std::size_t>(i - 1)];
    }
    slots[static_cast<std::size_t>(index)] = static_cast<std::int16_t>(kind);
    tiles[static_cast<std::size_t>(index)] = static_cast<std::int16_t>(tile);
    ++size;

    // Triples go before the dock is judged full. With 4 slots holding A A B, another A leaves just
    // B and returns true, while a C fills the dock and returns false.
    for (int start = 0; start + 2 < size; ++start)
    {
        const auto k = slots[static_cast<std::size_t>(start)];
        if (slots[static_cast<std::size_t>(start + 1)] != k ||
            slots[static_cast<std::size_t>(start + 2)] != k)
            continue;
        for (int i = start; i + 3 < size; ++i)
        {
            slots[static_cast<std::size_t>(i)] = slots[static_cast<std::size_t>(i + 3)];
            tiles[static_cast<std::size_t>(i)] = tiles[static_cast<std::size_t>(i + 3)];
        }
        size -= 3;
        return true;
    }
    return size < capacity;
}

int DockModel::TakeRightmost()
{
    if (size == 0) return -1;
    --size;
    return tiles[static_cast<std::size_t>(size)];
}

int DockModel::Count(int kind) const
{
    int count = 0;
    for (int i = 0; i < size; ++i)
        if (slots[static_cast<std::size_t>(i)] == kind) ++count;
    return count;
}

} // namespace Orchardine
