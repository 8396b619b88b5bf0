#pragma once

#include "core/tween/TweenCase.h"
#include "modules/power_ups/PUBehavior.h"

namespace Orchardine
{

class PUHintSettings;
class TileData;

// Completes a match: flies the missing tiles of the dock's most frequent kind (of a random kind
// from the board when the dock is empty) into the dock, wherever they lie on the board. Refused
// while the board is busy, when the dock has nothing left to complete (its most frequent kind
// already has three on their way), when the board cannot supply the tiles, and when the dock lacks
// the free slots; busy for a second after a use.
class PUHintBehavior : public PUBehavior
{
public:
    static constexpr float BUSY_TIME = 1.0f;

    // What a hint would fetch now: the kind and how many of its tiles.
    struct Target
    {
        const TileData* kind = nullptr;
        int amount = 0;
    };
    // The tiles a hint would fetch now, or none when it would be refused. Picks the kind at random
    // when the dock is empty.
    static bool FindTarget(Target& target);

    void Init() override;
    bool Activate() override;
    void ResetBehavior() override;

private:
    PUHintSettings* customSettings = nullptr;
    TweenCase::Ptr disableTweenCase;
};

} // namespace Orchardine
