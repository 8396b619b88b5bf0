/*
 * Sends tiles from the dock back to the board and keeps board and input blocked until they have
 * landed. Activate numbers the use and hands a landing callback to the level controller; the last
 * expected landing calls Release. ResetBehavior advances the number, so landings from an earlier
 * use are ignored.
 */
#include "game/power_ups/PUUndoBehavior.h"

#include "game/input/RaycastController.h"
#include "game/level/controller/LevelController.h"
#include "game/level/dock/DockBehavior.h"
#include "game/level/dock/SlotBehavior.h"
#include "game/power_ups/PUUndoSettings.h"
#include "platform/core/WeakRef.h"

#include <algorithm>
#include <memory>

namespace Orchardine
{

void PUUndoBehavior::Init()
{
    customSettings = dynamic_cast<PUUndoSettings*>(Settings());
}

namespace
{
int HeldTiles()
{
    // Seven slots with four free hold three tiles.
    return static_cast<int>(DockBehavior::Slots().size()) - DockBehavior::GetSlotsAvailable();
}
} // namespace

bool PUUndoBehavior::CanUndo()
{
    return !LevelController::IsBusy() && DockBehavior::IsSettled() && HeldTiles() > 0;
}

bool PUUndoBehavior::Activate()
{
    if (!CanUndo()) return false;
    const int count = customSettings ? customSettings->revertElementsCount : 1;
    const int held = HeldTiles();

    SetIsBusy(true);
    RaycastController::Disable();
    LevelController::SetBusyState(true);
    // Every returning tile reports its landing; the power-up is free again after the last one.
    const int returning = std::min(count, held);
    // Shared by all copies of the callback, so that they count together. With a count of 3 and
    // only 2 tiles held, returning is 2 and the second landing releases.
    auto landed = std::make_shared<int>(0);
    const int use = ++useNumber;
    Platform::WeakRef<PUUndoBehavior> self(this);
    return LevelController::ReturnTiles(count,
                                        [self, landed, returning, use]
                                        {
                                            PUUndoBehavior* undo = self.Get();
                                            if (!undo || use != undo->useNumber) return;
                                            if (++*landed >= returning) undo->Release();
                                        });
}

void PUUndoBehavior::Release()
{
    SetIsBusy(false);
    RaycastController::Enable();
    LevelController::SetBusyState(false);
}

void PUUndoBehavior::ResetBehavior()
{
    ++useNumber;
    SetIsBusy(false);
}

} // namespace Orchardine
