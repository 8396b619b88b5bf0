#pragma once

#include <typeinfo>

namespace Orchardine::Platform
{

class Component;

// Which interface roles a component plays, worked out once per component type: the canvas walks
// and the layout ask it instead of trying a dynamic cast to every role for every component.
class ComponentKinds
{
public:
    enum : unsigned
    {
        CANVAS = 1u << 0,
        CANVAS_GROUP = 1u << 1,
        DRAW_SCALE = 1u << 2,
        RECT_MASK = 1u << 3,
        GRAPHIC = 1u << 4,
        GRAPHIC_RAYCASTER = 1u << 5,
        LAYOUT_ELEMENT = 1u << 6,
        RECT_TRANSFORM = 1u << 7,
    };

    static unsigned Of(const Component& component);
};

} // namespace Orchardine::Platform
