#pragma once

#include <vector>

namespace Orchardine::Platform
{

class Component;
class GameObject;
class ILayoutController;

// Runs the enabled layout controllers (layout groups, size fitters): for each axis, horizontal
// first, the layout groups compute the sizes their children need (children before parents), then
// every controller sets sizes and places (parents before children; on one object, size fitters
// before layout groups). Controllers register themselves while enabled.
class LayoutRebuilder
{
public:
    static void Register(Component* controller);
    static void Unregister(Component* controller);

    // Lays out every controller below `root` (or every active one when `root` is nullptr).
    static void Rebuild(GameObject* root = nullptr);
};

} // namespace Orchardine::Platform
