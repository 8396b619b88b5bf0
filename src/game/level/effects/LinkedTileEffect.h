#pragma once

#include "game/level/tile/TileEffect.h"
#include "platform/render/Sprite.h"

#include <glm/vec2.hpp>

#include <string>

namespace Orchardine
{

namespace Platform
{
class SpriteRenderer;
}

// Ties the tile to a neighbour on its layer: both must be uncovered to pick either, and picking one
// sends both (the one that completes a match in the dock first). One copy serves both tiles.
class LinkedTileEffect : public TileEffect
{
public:
    static constexpr float APPEAR_TIME = 0.3f;
    static constexpr glm::vec2 LINK_SIZE{1.0f, 0.4f};

    struct Settings
    {
        Platform::SpritePtr linkSprite;
        std::string pickUpParticle; // the particle's name in the particle module
    };

    // `linkSpriteRenderer` is the link picture on the effect's own node.
    LinkedTileEffect(Settings settings, Platform::SpriteRenderer* linkSpriteRenderer)
        : TileEffect(TileEffectType::Link), settings(std::move(settings)),
          linkSpriteRenderer(linkSpriteRenderer)
    {
    }

    void Init() override;
    void OnCreated(TileBehavior& tileBehavior) override;
    void OnDisabled(TileBehavior& tileBehavior) override;
    void Clear() override {}
    bool IsClickAllowed() override;
    bool IsShuffleAllowed() override { return false; }
    bool BeforeTileSubmitted() override;
    void OnTileSubmitted() override;
    void OnSortingOrderChanged(int order) override;

    TileBehavior* SecondLinkedTile() const { return secondLinkedTile; }
    Platform::SpriteRenderer* LinkSpriteRenderer() const { return linkSpriteRenderer; }
    static int ParticleHash() { return particleHash; }

    // The picture's turn about the view axis for a partner in direction `delta` (degrees):
    // −90 × the direction's angle in quarter turns, rounded half to even.
    static float LinkRotation(glm::vec2 delta);

protected:
    TileEffect* CloneInto(Platform::GameObject& node) const override;

private:
    void PlaceLink();
    static void ScheduleSubmit(TileBehavior* tile);

    Settings settings;
    Platform::SpriteRenderer* linkSpriteRenderer;
    TileBehavior* secondLinkedTile = nullptr;

    static inline int particleHash = -1;
};

} // namespace Orchardine
