#pragma once

namespace Orchardine
{

namespace Platform
{
class GameObject;
}

class TileEffect;
struct TileEffectEntry;

// Makes the database's effect component for an authored entry, on its own child of `parent`.
class TileEffectFactory
{
public:
    // None (with an error in the log) for an entry of kind None.
    static TileEffect* Create(const TileEffectEntry& entry, Platform::GameObject& parent);
};

} // namespace Orchardine
