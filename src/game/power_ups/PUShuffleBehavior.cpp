/*
 * Permutes the cells of the movable tiles and covers the change with a growth animation of the
 * whole board. Activate blocks the board and the input, deals out the cells, then starts a growth
 * for each tile and one delayed call that waits for the slowest. That call runs Finish, which
 * lifts the blocks, while ResetBehavior cancels whatever is still pending.
 */
#include "game/power_ups/PUShuffleBehavior.h"

#include "core/tween/TransformTweenCases.h"
#include "core/tween/Tween.h"
#include "core/tween/TweenExtensions.h"
#include "game/input/RaycastController.h"
#include "game/level/board/LevelRepresentation.h"
#include "game/level/controller/LevelController.h"
#include "game/level/scaler/LevelScaler.h"
#include "game/level/tile/TileBehavior.h"
#include "game/power_ups/PUShuffleSettings.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/WeakRef.h"

#include <algorithm>
#include <utility>

namespace Orchardine
{

namespace
{
constexpr float START_SCALE = 0.01f;
}

void PUShuffleBehavior::Init()
{
    // Null when the settings are of another class; Activate then uses its built-in timings.
    customSettings = dynamic_cast<PUShuffleSettings*>(Settings());
}

std::vector<TileBehavior*> PUShuffleBehavior::MovableTiles()
{
    LevelRepresentation* board = LevelController::GetLevelRepresentation();
    if (!board || board->Tiles().size() <= 1) return {};
    std::vector<TileBehavior*> moving = board->Tiles();
    // Walking from the back means an erase shifts only tiles already checked. The index is
    // unsigned, so it is tested before it is decremented, and the body sees size - 1 down to 0.
    for (size_t i = moving.size(); i-- > 0;)
        if (!moving[i]->IsShuffleAllowed()) moving.erase(moving.begin() + static_cast<std::ptrdiff_t>(i));
    return moving;
}

bool PUShuffleBehavior::Activate()
{
    // Both refusals come before any state changes, so a false result leaves nothing to undo.
    if (LevelController::IsBusy()) return false;
    std::vector<TileBehavior*> moving = MovableTiles();
    if (moving.size() <= 1) return false;
    LevelRepresentation* board = LevelController::GetLevelRepresentation();

    SetIsBusy(true);
    LevelController::SetBusyState(true);
    RaycastController::Disable();

    // All cells are copied before any tile moves, because SetPosition gives a tile a new one.
    std::vector<ElementPosition> positions;
    positions.reserve(moving.size());
    for (TileBehavior* tile : moving)
        positions.push_back(tile->GetElementPosition());
    // A Fisher-Yates shuffle: the last of the first n cells is swapped with a random one of those
    // n, possibly itself, so a tile may keep its cell. With three cells, n = 3 draws from indices
    // 0 to 2 and n = 2 from 0 to 1. This relies on Range excluding its upper bound, since index n
    // can lie past the end.
    for (int n = static_cast<int>(positions.size()); n >= 2; --n)
        std::swap(positions[static_cast<size_t>(n - 1)],
                  positions[static_cast<size_t>(Platform::Random::Range(0, n))]);

    for (TileBehavior* tile : board->Tiles())
        tile->GetTransform().SetLocalScale(glm::vec3(0.0f));
    for (size_t i = 0; i < moving.size(); ++i)
    {
        TileBehavior* tile = moving[i];
        const ElementPosition& cell = positions[i];
        Platform::Transform& transform = tile->GetTransform();
        // A tile moved to another layer hangs under that layer's node, as a tile placed there does.
        if (Platform::GameObject* layer = board->Layers()[cell.layerId].LayerObject())
            if (transform.Parent() != &layer->GetTransform())
                transform.SetParent(&layer->GetTransform(), false);
        // Set after the change of parent, so that the local position applies under the new layer.
        transform.SetLocalPosition(LevelScaler::GetPosition(cell));
        tile->SetPosition(cell);
    }
    // Waits until the loop is over, because midway through it two tiles can hold the same cell.
    board->RelinkTiles();

    const float scaleTime = customSettings ? customSettings->scaleTime : 0.5f;
    const float minDelay = customSettings ? customSettings->scaleMinDelay : 0.05f;
    const float maxDelay = customSettings ? customSettings->scaleMaxDelay : 0.4f;
    const Ease::Type easing = customSettings ? customSettings->scaleEasingType : Ease::Type::BackOut;
    float longest = 0.0f;
    growTweenCases.clear();
    for (TileBehavior* tile : board->Tiles())
    {
        float delay = Platform::Random::Range(minDelay, maxDelay);
        longest = std::max(longest, delay);
        tile->GetTransform().SetLocalScale(glm::vec3(START_SCALE));
        // When no tween is returned, the tile gets its full size at once instead of staying tiny.
        if (TweenCase::Ptr grow = TransformTweenCases::DOScale(tile->GetTransform(), 1.0f, scaleTime, delay))
            growTweenCases.push_back(grow->SetEasing(easing));
        else
            tile->GetTransform().SetLocalScale(glm::vec3(1.0f));
    }
    Platform::WeakRef<PUShuffleBehavior> self(this);
    // Each growth ends at its own delay plus scaleTime, so the longest delay decides. With the
    // built-in values that is at most 0.4 + 0.5 = 0.9 seconds.
    finishTweenCase = Tween::DelayedCall(longest + scaleTime,
                                         [self]
                                         {
                                             if (PUShuffleBehavior* shuffle = self.Get()) shuffle->Finish();
                                         });
    return true;
}

void PUShuffleBehavior::Finish()
{
    finishTweenCase.reset();
    growTweenCases.clear();
    RaycastController::Enable();
    SetIsBusy(false);
    LevelController::SetBusyState(false);
}

void PUShuffleBehavior::ResetBehavior()
{
    // The tiles go back to their pools; their growth must not follow them into the next level.
    TweenExtensions::KillActive(growTweenCases);
    growTweenCases.clear();
    // A finish call left pending could otherwise lift the blocks of whatever is running by then.
    TweenExtensions::KillActive(finishTweenCase);
    finishTweenCase.reset();
    SetIsBusy(false);
}

} // namespace Orchardine
