#pragma once

#include "core/tween/TweenCase.h"
#include "modules/power_ups/PUBehavior.h"

#include <vector>

namespace Orchardine
{

class PUShuffleSettings;
class TileBehavior;

// Deals the board's tiles onto each other's cells at random (linked tiles keep theirs); every board
// tile shrinks away and grows back in its place. Refused while the board is busy and when fewer
// than two tiles may move; busy until the growth has ended.
class PUShuffleBehavior : public PUBehavior
{
public:
    // The board tiles a shuffle would move, in board order (none without a board).
    static std::vector<TileBehavior*> MovableTiles();

    void Init() override;
    bool Activate() override;
    void ResetBehavior() override;

private:
    void Finish();

    PUShuffleSettings* customSettings = nullptr;
    std::vector<TweenCase::Ptr> growTweenCases;
    TweenCase::Ptr finishTweenCase;
};

} // namespace Orchardine
