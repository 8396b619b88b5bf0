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
// a match never fills the dock; any other tile that occupies the last slot loses the level.
class DockModel
{
public:
    static constexpr int CAPACITY = 7;

    // Places a tile of `kind`; false when the dock is then full without a match (the level is lost).
    bool Submit(int kind);
    int Count(int kind) const;
    int Size() const { return size; }
    bool IsEmpty() const { return size == 0; }
    // The kind in slot `index` (left to right), for index < Size().
    int At(int index) const { return slots[static_cast<std::size_t>(index)]; }

private:
    int PlaceFor(int kind) const;

    std::array<std::int16_t, CAPACITY> slots{};
    int size = 0;
};

} // namespace Orchardine
