#pragma once

namespace Orchardine
{

// The four neighbours of a board cell.
enum class Direction
{
    Up = 0,
    Right = 1,
    Down = 2,
    Left = 3
};

} // namespace Orchardine
