#pragma once

#include "modules/power_ups/PUBehavior.h"

namespace Orchardine
{

class PUUndoSettings;

// Sends the dock's rightmost tiles back to their cells. Refused while the board is busy, while
// any dock element is still moving or vanishing in a match (a vanishing tile must not land on the
// board), and with an empty dock; busy until the last returned tile has landed.
class PUUndoBehavior : public PUBehavior
{
public:
    // Whether an undo would be taken now: the board is not busy and the dock holds a tile, at rest.
    static bool CanUndo();

    void Init() override;
    bool Activate() override;
    void ResetBehavior() override;

private:
    void Release();

    PUUndoSettings* customSettings = nullptr;
    // Counts the uses: a landing from a use the level's end cancelled does nothing.
    int useNumber = 0;
};

} // namespace Orchardine
