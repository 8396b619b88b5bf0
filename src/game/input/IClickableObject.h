#pragma once

namespace Orchardine
{

// An object on the board that reacts to a click (a press whose ray hits its collider).
class IClickableObject
{
public:
    virtual ~IClickableObject() = default;
    virtual void OnObjectClicked() = 0;
};

} // namespace Orchardine
