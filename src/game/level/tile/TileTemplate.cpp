/*
 * Assembles the object template of a board tile. The overload taking tile data passes its name and
 * picture on to the other, whose builder creates the nodes, collects pointers to their parts and
 * hands them to the tile component.
 */
#include "game/level/tile/TileTemplate.h"

#include "game/level/data/TileData.h"
#include "game/level/tile/TileBehavior.h"
#include "platform/core/GameObject.h"
#include "platform/render/BoxCollider2D.h"
#include "platform/render/SpriteRegistry.h"
#include "platform/render/SpriteRenderer.h"

namespace Orchardine
{

Platform::ObjectTemplate TileTemplate::Make(const TileData& tileData)
{
    return Make(tileData.Name(), tileData.Picture());
}

Platform::ObjectTemplate TileTemplate::Make(const std::string& name, const std::string& picture)
{
    // The picture name is captured by copy, so the builder does not depend on the caller's string
    // still existing when a tile is made.
    return Platform::ObjectTemplate(
        name,
        [picture](Platform::GameObject& root)
        {
            Platform::GameObject* visuals = Platform::GameObject::Create("Visuals", &root.GetTransform());
            Platform::GameObject* plate =
                Platform::GameObject::Create("Background", &visuals->GetTransform());
            Platform::GameObject* icon = Platform::GameObject::Create("Icon", &visuals->GetTransform());

            TileBehavior::Parts parts;
            parts.visuals = &visuals->GetTransform();
            parts.backgroundSpriteRenderer = plate->AddComponent<Platform::SpriteRenderer>();
            parts.backgroundSpriteRenderer->SetSprite(Platform::SpriteRegistry::Find(PLATE_SPRITE));
            parts.backgroundSpriteRenderer->SetSize({1.0f, 1.0f});
            parts.iconSpriteRenderer = icon->AddComponent<Platform::SpriteRenderer>();
            parts.iconSpriteRenderer->SetSprite(Platform::SpriteRegistry::Get(picture));
            // At 0.8 against the plate's 1.0, the icon leaves a fifth of the plate's width and
            // height uncovered.
            parts.iconSpriteRenderer->SetSize({0.8f, 0.8f});
            parts.boxCollider = root.AddComponent<Platform::BoxCollider2D>();
            // Added last, because its constructor argument needs the renderers and the collider to
            // exist already.
            root.AddComponent<TileBehavior>(parts);
        });
}

} // namespace Orchardine
