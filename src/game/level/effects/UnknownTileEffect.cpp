/*
 * Swaps the tile's icon for a placeholder sprite and puts the stored one back when the effect is
 * disabled or cleared; submitting the tile disables it.
 */
#include "game/level/effects/UnknownTileEffect.h"

#include "game/level/tile/TileBehavior.h"
#include "platform/core/GameObject.h"
#include "platform/render/SpriteRenderer.h"

namespace Orchardine
{

TileEffect* UnknownTileEffect::CloneInto(Platform::GameObject& node) const
{
    return node.AddComponent<UnknownTileEffect>(settings);
}

void UnknownTileEffect::OnCreated(TileBehavior& tileBehavior)
{
    spriteRenderer = tileBehavior.IconSpriteRenderer();
    if (!spriteRenderer) return;
    // Saved before the swap, or the real picture would be lost.
    storedSprite = spriteRenderer->GetSprite();
    spriteRenderer->SetSprite(settings.unknownSprite);
}

void UnknownTileEffect::RestorePicture()
{
    if (spriteRenderer) spriteRenderer->SetSprite(storedSprite);
    // Makes a repeated restore do nothing, so an old sprite cannot replace a newer one.
    spriteRenderer = nullptr;
}

void UnknownTileEffect::OnDisabled(TileBehavior& /*tileBehavior*/)
{
    RestorePicture();
}

void UnknownTileEffect::Clear()
{
    RestorePicture();
}

void UnknownTileEffect::OnTileSubmitted()
{
    DisableEffect();
}

} // namespace Orchardine
