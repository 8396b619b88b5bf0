#pragma once

namespace Orchardine
{

// How an element in the dock is travelling.
enum class DockMoveType
{
    Submit = 0, // flying in from the board
    Shift = 1   // moving from one slot to another
};

} // namespace Orchardine
