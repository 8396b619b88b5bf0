#pragma once

#include "core/tween/TweenCase.h"
#include "game/level/tile/TileEffect.h"
#include "platform/render/Sprite.h"

#include <glm/vec2.hpp>

#include <string>
#include <vector>

namespace Orchardine
{

namespace Platform
{
class SpriteRenderer;
}

// Ice over the tile: it cannot be picked; each submission while the tile is uncovered cracks the
// ice one stage, and the hit that counts as many stages as there are pictures frees the tile.
class IceTileEffect : public TileEffect
{
public:
    static constexpr glm::vec2 OVERLAY_SIZE{1.0f, 1.0f};

    struct Settings
    {
        std::vector<Platform::SpritePtr> stageSprites;
        std::string hitParticle; // the hit particle's name in the particle module
    };

    // `iceSpriteRenderer` is the overlay on the effect's own node.
    IceTileEffect(Settings settings, Platform::SpriteRenderer* iceSpriteRenderer)
        : TileEffect(TileEffectType::Ice), settings(std::move(settings)), iceSpriteRenderer(iceSpriteRenderer)
    {
    }

    void Init() override;
    void OnCreated(TileBehavior& tileBehavior) override;
    void OnDisabled(TileBehavior& tileBehavior) override;
    void Clear() override;
    bool IsClickAllowed() override { return false; }
    // Cracks one stage when any submission finds it uncovered; the last stage frees the tile.
    void OnAnyTileSubmitted() override;
    void OnNoMoveLeft() override;
    void OnSortingOrderChanged(int order) override;

    int Stage() const { return stage; }
    Platform::SpriteRenderer* IceSpriteRenderer() const { return iceSpriteRenderer; }
    static int ParticleHash() { return particleHash; }

protected:
    TileEffect* CloneInto(Platform::GameObject& node) const override;
    void OnDestroy() override;

private:
    void Shake();
    void StopShake();

    Settings settings;
    Platform::SpriteRenderer* iceSpriteRenderer;
    Platform::SpriteRenderer* iconSpriteRenderer = nullptr;
    TweenCase::Ptr shakeTweenCase;
    int stage = 0;

    static inline int particleHash = -1;
};

} // namespace Orchardine
