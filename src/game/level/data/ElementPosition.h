#pragma once

#include "game/level/data/Direction.h"

#include <glm/vec2.hpp>

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

namespace Orchardine
{

class AssetReader;

// A board cell: column x, row y within a layer's grid, and the layer (0 is the top layer).
//
// Equality, as the board and the tiles use it, compares x and y only: two positions that differ
// only in their layer are equal and hash alike (Cantor pairing of x and y). EqualsWithLayer
// compares all three.
struct ElementPosition
{
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int32_t layerId = 0;

    constexpr ElementPosition() = default;
    constexpr ElementPosition(std::int32_t x, std::int32_t y, std::int32_t layerId)
        : x(x), y(y), layerId(layerId)
    {
    }
    // Another position's x and y on a given layer.
    constexpr ElementPosition(const ElementPosition& other, std::int32_t layerId)
        : x(other.x), y(other.y), layerId(layerId)
    {
    }
    constexpr ElementPosition(const ElementPosition&) = default;
    constexpr ElementPosition& operator=(const ElementPosition&) = default;

    constexpr std::int32_t X() const { return x; }
    constexpr std::int32_t Y() const { return y; }
    constexpr std::int32_t LayerId() const { return layerId; }

    static const ElementPosition Empty;
    // Offsets to the neighbour in each direction, indexed by Direction (layer 0).
    static const std::array<ElementPosition, 4> DIRECTION_OFFSET;

    static constexpr ElementPosition Offset(Direction direction)
    {
        switch (direction)
        {
        case Direction::Up:
            return {0, -1, 0};
        case Direction::Right:
            return {1, 0, 0};
        case Direction::Down:
            return {0, 1, 0};
        case Direction::Left:
            return {-1, 0, 0};
        }
        return {0, 0, 0};
    }

    // The neighbours on this position's layer.
    constexpr ElementPosition UpNeighbourPos() const { return *this + Offset(Direction::Up); }
    constexpr ElementPosition RightNeighbourPos() const { return *this + Offset(Direction::Right); }
    constexpr ElementPosition BottomNeighbourPos() const { return *this + Offset(Direction::Down); }
    constexpr ElementPosition LeftNeighbourPos() const { return *this + Offset(Direction::Left); }

    // x and y summed; the layer of the left operand.
    constexpr ElementPosition operator+(const ElementPosition& other) const
    {
        return {x + other.x, y + other.y, layerId};
    }
    // x and y moved by the vector; the layer becomes 0.
    constexpr ElementPosition operator+(const glm::ivec2& offset) const
    {
        return {x + offset.x, y + offset.y, 0};
    }
    constexpr ElementPosition operator-(const glm::ivec2& offset) const
    {
        return {x - offset.x, y - offset.y, 0};
    }

    constexpr bool Equals(const ElementPosition& other) const { return x == other.x && y == other.y; }
    constexpr bool Equals(std::int32_t otherX, std::int32_t otherY) const
    {
        return x == otherX && y == otherY;
    }
    constexpr bool EqualsWithLayer(const ElementPosition& other) const
    {
        return Equals(other) && layerId == other.layerId;
    }
    constexpr bool operator==(const ElementPosition& other) const { return Equals(other); }

    // Cantor pairing of x and y: s(s+1)/2 + y with s = x + y (32-bit, wrapping).
    std::int32_t GetHashCode() const;
    // "(x:{0}, y:{1}, layerId:{2})"
    std::string ToString() const;
    // True when any of the three fields is -1.
    constexpr bool IsEmpty() const { return x == -1 || y == -1 || layerId == -1; }
};

inline constexpr ElementPosition ElementPosition::Empty{-1, -1, -1};
inline constexpr std::array<ElementPosition, 4> ElementPosition::DIRECTION_OFFSET{
    ElementPosition::Offset(Direction::Up), ElementPosition::Offset(Direction::Right),
    ElementPosition::Offset(Direction::Down), ElementPosition::Offset(Direction::Left)};

// {"x": 0, "y": 1, "layerId": 1}
void ReadAsset(const AssetReader& in, ElementPosition& out);

} // namespace Orchardine

template <> struct std::hash<Orchardine::ElementPosition>
{
    std::size_t operator()(const Orchardine::ElementPosition& position) const noexcept
    {
        return static_cast<std::size_t>(static_cast<std::uint32_t>(position.GetHashCode()));
    }
};
