#pragma once

#include "game/level/tile/TileEffect.h"
#include "platform/render/Sprite.h"

namespace Orchardine
{

namespace Platform
{
class SpriteRenderer;
}

// Hides the tile's picture behind a placeholder until the tile is submitted; its kind shows as it
// flies to the dock.
class UnknownTileEffect : public TileEffect
{
public:
    struct Settings
    {
        Platform::SpritePtr unknownSprite;
    };

    explicit UnknownTileEffect(Settings settings)
        : TileEffect(TileEffectType::Unknown), settings(std::move(settings))
    {
    }

    void OnCreated(TileBehavior& tileBehavior) override;
    void OnDisabled(TileBehavior& tileBehavior) override;
    void Clear() override;
    void OnTileSubmitted() override;

protected:
    TileEffect* CloneInto(Platform::GameObject& node) const override;

private:
    void RestorePicture();

    Settings settings;
    Platform::SpritePtr storedSprite;
    Platform::SpriteRenderer* spriteRenderer = nullptr;
};

} // namespace Orchardine
