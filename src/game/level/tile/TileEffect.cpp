/*
 * Puts a copy of an effect on a new node under the tile's visuals and hands it to the tile, which
 * later removes and destroys it.
 */
#include "game/level/tile/TileEffect.h"

#include "game/level/tile/TileBehavior.h"
#include "platform/core/GameObject.h"

namespace Orchardine
{

TileEffect* TileEffect::ApplyEffect(TileBehavior& tileBehavior)
{
    Platform::GameObject* node =
        Platform::GameObject::Create(GetGameObject().Name(), &tileBehavior.VisualsTransform());
    Platform::Transform& transform = node->GetTransform();
    transform.SetLocalPosition(glm::vec3(0.0f));
    transform.SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    transform.SetLocalScale(glm::vec3(1.0f));

    TileEffect* copy = CloneInto(*node);
    if (!copy)
    {
        Platform::GameObject::Destroy(node);
        return nullptr;
    }
    // The link is set first because the tile calls OnCreated during ApplyEffect, and the effect
    // may need LinkedTile there.
    copy->linkedTile = &tileBehavior;
    tileBehavior.ApplyEffect(copy);
    return copy;
}

void TileEffect::DisableEffect()
{
    if (linkedTile) linkedTile->DisableEffect();
}

} // namespace Orchardine
