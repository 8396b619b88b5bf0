#pragma once

#include "game/level/tile/TileEffect.h"
#include "platform/render/Sprite.h"

#include <string>

namespace Orchardine
{

namespace Platform
{
class SpriteRenderer;
}

// A closed crate over the tile: it cannot be picked, and breaks open when any tile is submitted
// while the crate is uncovered (or while no board tile is uncovered at all).
class CrateTileEffect : public TileEffect
{
public:
    struct Settings
    {
        Platform::SpritePtr crateTileSprite;
        std::string crateParticle; // the break particle's name in the particle module
    };

    explicit CrateTileEffect(Settings settings)
        : TileEffect(TileEffectType::Crate), settings(std::move(settings))
    {
    }

    void Init() override;
    void OnCreated(TileBehavior& tileBehavior) override;
    void OnDisabled(TileBehavior& tileBehavior) override;
    void Clear() override;
    bool IsClickAllowed() override { return false; }
    // Breaks open when any submission finds it uncovered.
    void OnAnyTileSubmitted() override;
    void OnNoMoveLeft() override;

    static int ParticleHash() { return particleHash; }

protected:
    TileEffect* CloneInto(Platform::GameObject& node) const override;

private:
    void Restore();
    // Plays the break and the sound and leaves the tile.
    void Break();

    Settings settings;
    Platform::SpritePtr storedSprite;
    Platform::SpriteRenderer* tileSpriteRenderer = nullptr;
    Platform::SpriteRenderer* iconSpriteRenderer = nullptr;

    static inline int particleHash = -1;
};

} // namespace Orchardine
