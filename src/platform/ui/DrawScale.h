#pragma once

namespace Orchardine::Platform
{

// A component that scales how its object's subtree is drawn, around the object's pivot, without
// changing its transform (a pressed button shrinks while tweens keep owning its scale).
class IDrawScale
{
public:
    virtual ~IDrawScale() = default;
    virtual float DrawScale() const = 0;
};

} // namespace Orchardine::Platform
