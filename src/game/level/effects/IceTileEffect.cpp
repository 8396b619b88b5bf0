/*
 * Draws an ice overlay above the tile's icon and advances it through the stage pictures as tiles
 * are submitted. The stage counts hits; once it reaches the number of pictures the effect is
 * disabled. The shake runs on the linked tile's transform rather than on the effect's node, so it
 * is stopped explicitly on disable, clear and destruction.
 */
#include "game/level/effects/IceTileEffect.h"

#include "core/audio/AudioController.h"
#include "core/tween/TransformTweenCases.h"
#include "core/tween/TweenCase.h"
#include "core/tween/TweenExtensions.h"
#include "game/level/tile/TileParticles.h"
#include "game/level/tile/TileBehavior.h"
#include "platform/core/GameObject.h"
#include "platform/render/SpriteRenderer.h"

namespace Orchardine
{

TileEffect* IceTileEffect::CloneInto(Platform::GameObject& node) const
{
    // The overlay is made first because the effect's constructor takes it; each copy thus owns a
    // separate one.
    auto* overlay = node.AddComponent<Platform::SpriteRenderer>();
    overlay->SetSize(OVERLAY_SIZE); // over the plate, which is one unit of the tile's visuals
    return node.AddComponent<IceTileEffect>(settings, overlay);
}

void IceTileEffect::Init()
{
    particleHash = TileParticles::Register(settings.hitParticle);
}

void IceTileEffect::OnCreated(TileBehavior& tileBehavior)
{
    iconSpriteRenderer = tileBehavior.IconSpriteRenderer();
    stage = 0;
    if (!iceSpriteRenderer) return;
    if (!settings.stageSprites.empty()) iceSpriteRenderer->SetSprite(settings.stageSprites[0]);
    // Agrees with OnSortingOrderChanged: for order 12 the icon draws at 11 and the overlay at 12.
    if (iconSpriteRenderer) iceSpriteRenderer->SetSortingOrder(iconSpriteRenderer->SortingOrder() + 1);
}

void IceTileEffect::OnSortingOrderChanged(int order)
{
    // The picture draws at order − 1; the overlay stays one above it.
    if (iceSpriteRenderer) iceSpriteRenderer->SetSortingOrder(order);
}

void IceTileEffect::Shake()
{
    // Ends a shake still running from the previous hit, so two never pull on the same transform.
    StopShake();
    if (linkedTile)
        shakeTweenCase = TransformTweenCases::DOShake(
            linkedTile->GetTransform(), TileBehavior::SHAKE_MAGNITUDE, TileBehavior::SHAKE_TIME);
}

void IceTileEffect::StopShake()
{
    TweenExtensions::KillActive(shakeTweenCase);
}

void IceTileEffect::OnAnyTileSubmitted()
{
    if (!linkedTile || !linkedTile->IsClickable()) return;
    ++stage;
    TileParticles::Play(particleHash, GetTransform().Position());
    Shake();
    // With three pictures, hits one and two show pictures 1 and 2, and the third makes stage 3 and
    // frees the tile. With no pictures the first hit frees it.
    if (stage < static_cast<int>(settings.stageSprites.size()))
    {
        if (iceSpriteRenderer)
            iceSpriteRenderer->SetSprite(settings.stageSprites[static_cast<size_t>(stage)]);
    }
    else
    {
        DisableEffect();
    }
    AudioController::PlaySound(AudioController::GetClip("ice_crack_sound"), 0.5f, 1.0f, 0.3f);
}

void IceTileEffect::OnNoMoveLeft()
{
    // Freed silently, whatever stage it had reached.
    TileParticles::Play(particleHash, GetTransform().Position());
    Shake();
    DisableEffect();
}

void IceTileEffect::OnDisabled(TileBehavior& /*tileBehavior*/)
{
    StopShake();
}

void IceTileEffect::Clear()
{
    StopShake();
}

void IceTileEffect::OnDestroy()
{
    StopShake();
}

} // namespace Orchardine
