/*
 * Turns a chunk's data into a template from which the map can make that chunk repeatedly. Make
 * stores the level count and a builder; on instantiation the builder creates the background, the
 * optional bottom decoration and one button group per level point. The references it fills in on
 * the chunk and level components are what those use later to number, show and hide the parts.
 */
#include "game/map/MapChunkTemplate.h"

#include "game/map/MapChunkBehavior.h"
#include "game/map/MapData.h"
#include "game/map/MapLevelBehavior.h"
#include "platform/core/GameObject.h"
#include "platform/render/SpriteRegistry.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace Orchardine
{
using namespace Platform;

namespace
{
constexpr const char* LEVEL_CIRCLE = "map/level_circle";
constexpr const char* LEVEL_RIM = "map/level_rim";
constexpr const char* LEVEL_GLOW = "map/level_glow";
constexpr const char* LEVEL_LOCK = "ui/lock";

// Anchors and pivot are centred, so a position is the offset from the parent's centre to the
// node's centre. MapChunkBehavior::LevelHeight relies on this when it reads a button's anchored y
// as its height above the chunk's centre.
GameObject* Node(Transform& parent, const std::string& name, glm::vec2 position, glm::vec2 size)
{
    GameObject* node = GameObject::Create(name, &parent);
    auto* rect = node->AddComponent<RectTransform>();
    rect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rect->SetPivot({0.5f, 0.5f});
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition(position);
    return node;
}

// A picture by sprite name; a plain tinted rectangle while the sprite is missing.
Image* Picture(GameObject& object, const std::string& sprite, bool raycastTarget = false)
{
    auto* image = object.AddComponent<Image>();
    if (SpritePtr found = sprite.empty() ? nullptr : SpriteRegistry::Find(sprite)) image->SetSprite(found);
    image->SetRaycastTarget(raycastTarget);
    return image;
}

MapLevelBehavior* BuildLevel(Transform& chunk, int index, glm::vec2 position, const MapData& map)
{
    // All the measures below are multiples of this size. At 100, the glow is 170 wide, the font
    // size is 42, and the lock is 42 wide, centred at (34, -30).
    const float size = map.levelButtonSize;
    GameObject* root = Node(chunk, "Level " + std::to_string(index), position, {size, size});
    auto* level = root->AddComponent<MapLevelBehavior>();
    level->colors = map.colors;

    GameObject* glow = Node(root->GetTransform(), "Glow", {0, 0}, glm::vec2(size * 1.7f));
    Picture(*glow, LEVEL_GLOW);
    level->currentMarker = glow;
    level->innerCircle =
        Picture(*Node(root->GetTransform(), "Circle", {0, 0}, glm::vec2(size)), LEVEL_CIRCLE);

    GameObject* rim = Node(root->GetTransform(), "Button", {0, 0}, glm::vec2(size));
    // Within a level the rim alone is a raycast target, so the glow, number and lock do not take
    // the pointer from the button.
    Image* rimImage = Picture(*rim, LEVEL_RIM, true);
    auto* button = rim->AddComponent<Button>();
    button->SetTargetGraphic(rimImage);
    // A press is shown by shrinking the button to 0.92 rather than by tinting, which leaves the
    // rim's colour alone.
    button->SetTintEnabled(false);
    button->SetPressedScale(0.92f);
    level->button = button;

    GameObject* number = Node(root->GetTransform(), "Number", {0, size * 0.02f}, {size, size * 0.6f});
    auto* text = number->AddComponent<Text>();
    text->SetFontSize(size * 0.42f);
    text->SetAlignment(TextAnchor::MiddleCenter);
    text->SetRaycastTarget(false);
    level->levelNumber = text;

    GameObject* lock =
        Node(root->GetTransform(), "Lock", {size * 0.34f, -size * 0.3f}, glm::vec2(size * 0.42f));
    Picture(*lock, LEVEL_LOCK);
    level->lockMarker = lock;
    return level;
}
} // namespace

MapChunkTemplate MapChunkTemplate::Make(const MapChunkData& chunk, const MapData& map)
{
    MapChunkTemplate result;
    // Kept outside the builder so that the map can work out which chunk holds a level without
    // creating any chunk.
    result.levelsCount = static_cast<int>(chunk.levels.size());
    // The builder holds its own copies of the chunk and map data, because it runs on
    // instantiation, when the caller's data may be gone.
    result.object = ObjectTemplate(
        "Chunk " + chunk.name,
        [chunk, map](GameObject& root)
        {
            auto* rect = root.AddComponent<RectTransform>();
            rect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
            rect->SetPivot({0.5f, 0.5f});
            rect->SetSizeDelta(chunk.size);
            auto* behavior = root.AddComponent<MapChunkBehavior>();
            Image* background = Picture(root, chunk.background);
            background->SetColor(Color::White());
            behavior->background = background;
            // Without a decoration the reference stays empty, which MapChunkBehavior::Init checks
            // for.
            if (!chunk.bottom.empty())
            {
                GameObject* bottom = Node(root.GetTransform(), "Bottom",
                                          chunk.LocalPoint(chunk.bottomPosition), chunk.bottomSize);
                Picture(*bottom, chunk.bottom);
                behavior->bottom = bottom;
            }
            // The order of the points sets the numbering: button i shows the chunk's first level
            // plus i. The index in the object's name is local to the chunk, so each chunk has a
            // "Level 0" if it has levels.
            for (std::size_t i = 0; i < chunk.levels.size(); ++i)
                behavior->levels.emplace_back(BuildLevel(root.GetTransform(), static_cast<int>(i),
                                                         chunk.LocalPoint(chunk.levels[i]), map));
        });
    return result;
}

} // namespace Orchardine
