#pragma once

namespace Orchardine
{

// The level map behind the main menu, as the game flow sees it.
class IMapBehavior
{
public:
    virtual ~IMapBehavior() = default;
    virtual void Show() = 0;
    virtual void Hide() = 0;
};

} // namespace Orchardine
