/*
 * Shuts a tile by hiding its icon and swapping its background sprite, and puts both back through
 * Restore when the effect is disabled or cleared. Both ways of opening the crate end in Break.
 */
#include "game/level/effects/CrateTileEffect.h"

#include "core/audio/AudioController.h"
#include "game/level/tile/TileParticles.h"
#include "game/level/tile/TileBehavior.h"
#include "platform/core/GameObject.h"
#include "platform/render/SpriteRenderer.h"

namespace Orchardine
{

TileEffect* CrateTileEffect::CloneInto(Platform::GameObject& node) const
{
    return node.AddComponent<CrateTileEffect>(settings);
}

void CrateTileEffect::Init()
{
    particleHash = TileParticles::Register(settings.crateParticle);
}

void CrateTileEffect::OnCreated(TileBehavior& tileBehavior)
{
    iconSpriteRenderer = tileBehavior.IconSpriteRenderer();
    tileSpriteRenderer = tileBehavior.BackgroundSpriteRenderer();
    if (iconSpriteRenderer) iconSpriteRenderer->SetEnabled(false);
    if (tileSpriteRenderer)
    {
        // The plain background must be saved before the swap, as Restore has no other source for
        // it.
        storedSprite = tileSpriteRenderer->GetSprite();
        tileSpriteRenderer->SetSprite(settings.crateTileSprite);
    }
}

void CrateTileEffect::Restore()
{
    if (iconSpriteRenderer) iconSpriteRenderer->SetEnabled(true);
    if (tileSpriteRenderer) tileSpriteRenderer->SetSprite(storedSprite);
    // Forgetting the renderers makes a second Restore harmless: Clear after OnDisabled cannot
    // overwrite a look the tile was given since.
    iconSpriteRenderer = nullptr;
    tileSpriteRenderer = nullptr;
}

void CrateTileEffect::OnDisabled(TileBehavior& /*tileBehavior*/)
{
    Restore();
}

void CrateTileEffect::Clear()
{
    Restore();
}

void CrateTileEffect::OnAnyTileSubmitted()
{
    if (linkedTile && linkedTile->IsClickable()) Break();
}

void CrateTileEffect::OnNoMoveLeft()
{
    // Unlike a submission, this opens the crate without asking whether the tile is uncovered.
    Break();
}

void CrateTileEffect::Break()
{
    TileParticles::Play(particleHash, GetTransform().Position());
    DisableEffect();
    AudioController::PlaySound(AudioController::GetClip("crate_crack_sound"), 0.5f, 1.0f, 0.3f);
}

} // namespace Orchardine
