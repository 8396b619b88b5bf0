/*
 * Numbers, scales and places one chunk of the level map. Init needs the map to be set, because the
 * scale, the level count and the view's height come from it; SetPosition then converts a fraction
 * of the view's height into an anchored position. Scrolling reads back the chunk's height and the
 * place of its first hidden level to decide where to stop.
 */
#include "game/map/MapChunkBehavior.h"

#include "game/map/MapBehavior.h"
#include "game/map/MapLevelBehavior.h"
#include "game/level/data/LevelSave.h"
#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"

#include <algorithm>

namespace Orchardine
{

Platform::RectTransform& MapChunkBehavior::Rect() const
{
    return *GetGameObject().GetComponent<Platform::RectTransform>();
}

float MapChunkBehavior::Height() const
{
    return Rect().SizeDelta().y * GetTransform().LocalScale().y;
}

float MapChunkBehavior::AdjustedHeight() const
{
    return map ? Height() / map->MapVisibleRectHeight() : 0.0f;
}

float MapChunkBehavior::LevelHeight(const MapLevelBehavior& level) const
{
    const auto* rect = level.GetGameObject().GetComponent<Platform::RectTransform>();
    return rect ? rect->AnchoredPosition().y * GetTransform().LocalScale().y : 0.0f;
}

float MapChunkBehavior::FirstDisabledLevelPostion() const
{
    MapLevelBehavior* level = firstDisabledLevel.Get();
    // Without a hidden level this is merely the chunk's own position, so callers check
    // HasDisabledLevels first.
    if (!level || !map) return position;
    // In the same scaled units as the current level's position, so a chunk scaled to the map's
    // width stops where its hidden button really stands.
    return position + (LevelHeight(*level) + Height() * 0.5f) / map->MapVisibleRectHeight();
}

void MapChunkBehavior::Init(int id, int start)
{
    chunkId = id;
    startLevelCount = start;
    currentLevelPosition = -1.0f;
    Platform::RectTransform& rect = Rect();
    if (map && rect.SizeDelta().x > 0)
    {
        // A picture 1080 wide in a view 540 wide gets scale 0.5. This has to precede the loop
        // below, as LevelHeight and Height both use the scale.
        float scale = map->MapVisibleRectWidth() / rect.SizeDelta().x;
        GetTransform().SetLocalScale(glm::vec3(scale, scale, 1.0f));
    }
    firstDisabledLevel.Reset();
    const bool infinite = map && map->InfiniteLevels();
    const int amount = map ? map->AmountOfLevels() : 0;
    const int reached = MapBehavior::MaxLevelReached();
    for (std::size_t i = 0; i < levels.size(); ++i)
    {
        MapLevelBehavior* level = levels[i].Get();
        if (!level) continue;
        // Past the largest level number there are no levels, infinite or not.
        const long long number = static_cast<long long>(start) + static_cast<long long>(i);
        // The sum is formed in 64 bits and capped one above the largest index, so the cast cannot
        // overflow.
        const int n = static_cast<int>(std::min<long long>(number, LevelSave::MAX_LEVEL_INDEX + 1LL));
        if ((!infinite && n >= amount) || number > LevelSave::MAX_LEVEL_INDEX)
        {
            level->GetGameObject().SetActive(false);
            // Buttons are visited in ascending order, so the first one hidden is the lowest.
            if (!firstDisabledLevel.Get()) firstDisabledLevel = level;
            continue;
        }
        level->GetGameObject().SetActive(true);
        level->Init(n);
        // LevelHeight counts from the chunk's centre; adding half the height makes it count from
        // the bottom edge.
        if (n == reached && map)
            currentLevelPosition = (LevelHeight(*level) + Height() * 0.5f) / map->MapVisibleRectHeight();
    }
    if (Platform::GameObject* decoration = bottom.Get()) decoration->SetActive(start == 0);
}

void MapChunkBehavior::SetPosition(float value)
{
    position = value;
    if (!map) return;
    // Example: in a view 1000 high, a chunk 1500 high at position 0 gets y = 0 + 750 - 500 = 250,
    // which puts its bottom edge at -500, the view's bottom.
    const float h = map->MapVisibleRectHeight();
    Platform::RectTransform& rect = Rect();
    glm::vec2 anchored = rect.AnchoredPosition();
    // The map's origin is the centre of its view, so its bottom edge lies at -H / 2.
    anchored.y = h * value + Height() * 0.5f - h * 0.5f;
    rect.SetAnchoredPosition(anchored);
}

} // namespace Orchardine
