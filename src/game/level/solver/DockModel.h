#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace Orchardine
{

// The dock as a player who lets each match finish sees it: seven slots, a tile placed at the right
// end of its kind's group or else in the first free slot (later tiles move one to the right), and
// three alike standing side by side cleared at once, the rest closing the gap. While a match flies
// in or clears, the dock's temporary slots keep its places from counting, so a tile that completes
// a match never fills the dock; any other tile that occupies the last slot loses the level. The
// extra-slot power-up makes it eight slots; the undo power-up takes the rightmost tile back.
class DockModel
{
public:
    static constexpr int CAPACITY = 7;
    static constexpr int MAX_CAPACITY = CAPACITY + 1;

    // Places a tile of `kind` (the board's tile `tile`, if the caller tracks it); false when the
    // dock is then full without a match (the level is lost).
    bool Submit(int kind, int tile = -1);
    int Count(int kind) const;
    int Size() const { return size; }
    int Capacity() const { return capacity; }
    bool IsEmpty() const { return size == 0; }
    // The kind in slot `index` (left to right), for index < Size().
    int At(int index) const { return slots[static_cast<std::size_t>(index)]; }
    // The board tile in slot `index`, or −1 when it was not told.
    int TileAt(int index) const { return tiles[static_cast<std::size_t>(index)]; }
    // An eighth slot.
    void AddSlot() { capacity = MAX_CAPACITY; }
    // Takes the rightmost tile out; its board tile, or −1 (also for an empty dock).
    int TakeRightmost();

private:
    int PlaceFor(int kind) const;

    std::array<std::int16_t, MAX_CAPACITY> slots{};
    std::array<std::int16_t, MAX_CAPACITY> tiles{};
    int size = 0;
    int capacity = CAPACITY;
};

} // namespace Orchardine
