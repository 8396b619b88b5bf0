/*
 * Turns an authored entry into an effect component on a new child node of the parent, with
 * settings filled from the entry's pictures and particle name. The results serve as sources for
 * CloneInto, which builds the copies together with the renderers they need.
 */
#include "game/level/effects/TileEffectFactory.h"

#include "game/level/data/TileEffectEntry.h"
#include "game/level/effects/CrateTileEffect.h"
#include "game/level/effects/IceTileEffect.h"
#include "game/level/effects/LinkedTileEffect.h"
#include "game/level/effects/UnknownTileEffect.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/render/SpriteRegistry.h"

#include <string>

namespace Orchardine
{

namespace
{
// An index past the end gives a null sprite, so an entry with too few pictures still yields an
// effect.
Platform::SpritePtr Picture(const TileEffectEntry& entry, size_t index)
{
    return index < entry.pictures.size() ? Platform::SpriteRegistry::Get(entry.pictures[index]) : nullptr;
}
} // namespace

TileEffect* TileEffectFactory::Create(const TileEffectEntry& entry, Platform::GameObject& parent)
{
    std::string name = std::string(ToString(entry.effectType)) + " Effect";
    switch (entry.effectType)
    {
    case TileEffectType::Unknown:
        return Platform::GameObject::Create(name, &parent.GetTransform())
            ->AddComponent<UnknownTileEffect>(UnknownTileEffect::Settings{Picture(entry, 0)});
    case TileEffectType::Crate:
        return Platform::GameObject::Create(name, &parent.GetTransform())
            ->AddComponent<CrateTileEffect>(CrateTileEffect::Settings{Picture(entry, 0), entry.particle});
    case TileEffectType::Ice:
    {
        IceTileEffect::Settings settings;
        // The order of the pictures is the order of the stages, and their number sets how many
        // hits the ice takes.
        for (size_t i = 0; i < entry.pictures.size(); ++i)
            settings.stageSprites.push_back(Picture(entry, i));
        settings.hitParticle = entry.particle;
        // No overlay here: IceTileEffect::CloneInto adds a renderer to each copy's node, and the
        // effect's methods check for null.
        return Platform::GameObject::Create(name, &parent.GetTransform())
            ->AddComponent<IceTileEffect>(std::move(settings), nullptr);
    }
    // The link picture is null for the same reason; LinkedTileEffect::CloneInto makes it and sets
    // its sprite and size.
    case TileEffectType::Link:
        return Platform::GameObject::Create(name, &parent.GetTransform())
            ->AddComponent<LinkedTileEffect>(LinkedTileEffect::Settings{Picture(entry, 0), entry.particle},
                                             nullptr);
    // Leaves the switch for the error below, so callers must be ready for a null result.
    case TileEffectType::None:
        break;
    }
    Platform::Log::Error("[Level]: A tile effect entry of kind None has no effect component.");
    return nullptr;
}

} // namespace Orchardine
