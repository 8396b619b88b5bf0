#pragma once

namespace Orchardine::Platform
{

class GameObject;

// Lays out a subtree: for each axis, horizontal first, every layout element computes its sizes
// (children before parents), then every layout controller sets sizes and places (parents before
// children; on one object, size fitters before layout groups).
class LayoutRebuilder
{
public:
    static void Rebuild(GameObject& root);
};

} // namespace Orchardine::Platform
