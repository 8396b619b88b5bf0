/*
 * Slides the board in with one move tween per layer, paced by the routine. It first covers all
 * tiles and shifts each layer object away while remembering its resting place, then walks the
 * layers from the highest index to 0, starting each move and setting that layer's tile states.
 * Completion is reported one `layerDelay` after the last move starts, whether or not that move has
 * ended.
 */
#include "game/level/spawn/LayerSpawnAnimation.h"

#include "core/tween/TransformTweenCases.h"
#include "core/tween/Tween.h"
#include "game/level/board/LevelRepresentation.h"
#include "game/level/tile/TileBehavior.h"
#include "platform/core/GameObject.h"

namespace Orchardine
{

void LayerSpawnAnimation::Clear()
{
    // The routine is stopped first, so it cannot start another move once the existing ones are
    // killed.
    LevelSpawnAnimation::Clear();
    for (auto& tween : layerTweenCase)
        if (tween && tween->IsActive()) tween->Kill();
    layerTweenCase.clear();
}

Platform::Routine LayerSpawnAnimation::SpawnLevelRoutine(LevelRepresentation& levelRepresentation,
                                                         SimpleCallback onAnimationCompleted)
{
    for (TileBehavior* tile : levelRepresentation.Tiles())
    {
        tile->GetTransform().SetLocalScale(glm::vec3(1.0f));
        tile->SetState(false, false);
    }

    LayersMatrix& layers = levelRepresentation.Layers();
    int count = layers.Count();
    std::vector<glm::vec3> restPositions(size_t(count), glm::vec3(0.0f));
    size_t direction = 0;
    for (int i = count - 1; i >= 0; --i)
    {
        Platform::GameObject* node = layers[i].LayerObject();
        if (!node) continue;
        // Must be read before the shift below, or the tween would later move the layer to its
        // starting offset.
        restPositions[size_t(i)] = node->GetTransform().LocalPosition();
        glm::vec3 offset = OFFSET.empty() ? glm::vec3(0.0f) : OFFSET[direction % OFFSET.size()];
        node->GetTransform().SetLocalPosition(offset * offsetMultiplier);
        // Counts only layers that have an object, so a missing one does not use up a side. With
        // the defaults the first starts at (5, 0, 0), the second at (0, 5, 0) and the fifth at (5,
        // 0, 0) again.
        ++direction;
    }

    // Indexed by layer; a layer without an object keeps a null entry, which Clear() skips.
    layerTweenCase.assign(size_t(count), nullptr);
    std::vector<TileBehavior*> layerTiles;
    for (int i = count - 1; i >= 0; --i)
    {
        const LayerGrid& grid = layers[i];
        layerTiles.clear();
        for (int x = 0; x < grid.Width(); ++x)
            for (int y = 0; y < grid.Height(); ++y)
                if (TileBehavior* tile = grid(x, y).Tile()) layerTiles.push_back(tile);

        if (Platform::GameObject* node = grid.LayerObject())
            layerTweenCase[size_t(i)] =
                TransformTweenCases::DOLocalMove(node->GetTransform(), restPositions[size_t(i)], moveTime)
                    ->SetEasing(moveEasing);
        for (TileBehavior* tile : layerTiles)
            tile->SetState(levelRepresentation.IsTileUnconcealed(tile->GetElementPosition()), true);

        co_await Platform::WaitForSeconds(layerDelay);
    }

    if (onAnimationCompleted) onAnimationCompleted();
}

} // namespace Orchardine
