#include "game/power_ups/PUHintBehavior.h"

#include "core/tween/Tween.h"
#include "core/tween/TweenExtensions.h"
#include "game/level/controller/LevelController.h"
#include "game/level/dock/DockBehavior.h"
#include "game/level/dock/SlotBehavior.h"
#include "game/level/tile/TileBehavior.h"
#include "game/power_ups/PUHintSettings.h"
#include "platform/core/Random.h"
#include "platform/core/WeakRef.h"

namespace Orchardine
{

void PUHintBehavior::Init()
{
    customSettings = dynamic_cast<PUHintSettings*>(Settings());
}

bool PUHintBehavior::FindTarget(Target& target)
{
    std::vector<ISlotable*> hint = DockBehavior::GetHintSlots();
    if (!hint.empty())
    {
        auto* first = dynamic_cast<TileBehavior*>(hint.front());
        if (!first) return false;
        target.kind = first->GetTileData();
        // Three or more of the kind already on their way (flying in, or clearing): nothing to complete.
        target.amount = 3 - static_cast<int>(hint.size());
        if (target.amount <= 0) return false;
    }
    else
    {
        std::vector<TileBehavior*> plain = LevelController::GetActiveTiles(true);
        if (plain.empty()) return false;
        target.kind = plain[static_cast<size_t>(Platform::Random::Range(0, static_cast<int>(plain.size())))]
                          ->GetTileData();
        target.amount = 3;
    }
    if (DockBehavior::GetSlotsAvailable() < target.amount) return false;
    // A board that holds fewer of the kind (a scripted layout) cannot complete it either.
    return static_cast<int>(LevelController::GetTilesByType(target.kind, target.amount).size()) ==
           target.amount;
}

bool PUHintBehavior::Activate()
{
    Target target;
    if (LevelController::IsBusy() || !FindTarget(target)) return false;

    SetIsBusy(true);
    LevelController::SetBusyState(true);
    std::vector<TileBehavior*> tiles = LevelController::GetTilesByType(target.kind, target.amount);
    for (TileBehavior* tile : tiles)
    {
        // The effect goes first: a linked tile would otherwise send its partner along, and the
        // submission below announces each tile once.
        tile->DisableEffect();
        tile->SetState(true, false);
    }
    LevelController::SubmitElements(tiles);

    Platform::WeakRef<PUHintBehavior> self(this);
    disableTweenCase = Tween::DelayedCall(BUSY_TIME,
                                          [self]
                                          {
                                              PUHintBehavior* hint = self.Get();
                                              if (!hint) return;
                                              hint->SetIsBusy(false);
                                              LevelController::SetBusyState(false);
                                          });
    return true;
}

void PUHintBehavior::ResetBehavior()
{
    TweenExtensions::KillActive(disableTweenCase);
    disableTweenCase.reset();
    SetIsBusy(false);
}

} // namespace Orchardine
