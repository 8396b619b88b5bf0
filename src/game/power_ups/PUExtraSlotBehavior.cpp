/*
 * Adds a slot to the dock and then stays busy. Activate raises the busy flag, and here only
 * ResetBehavior lowers it; without a dock the use is refused before anything has changed.
 */
#include "game/power_ups/PUExtraSlotBehavior.h"

#include "game/level/controller/LevelController.h"
#include "game/level/dock/DockBehavior.h"
#include "game/level/dock/SlotBehavior.h"
#include "game/power_ups/PUExtraSlotSettings.h"

namespace Orchardine
{

void PUExtraSlotBehavior::Init()
{
    customSettings = dynamic_cast<PUExtraSlotSettings*>(Settings());
}

bool PUExtraSlotBehavior::Activate()
{
    DockBehavior* dock = LevelController::Dock();
    if (!dock) return false;
    SetIsBusy(true);
    dock->AddExtraSlot();
    return true;
}

void PUExtraSlotBehavior::ResetBehavior()
{
    SetIsBusy(false);
}

} // namespace Orchardine
