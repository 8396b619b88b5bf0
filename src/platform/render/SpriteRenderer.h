#pragma once

#include "platform/core/Color.h"
#include "platform/core/Component.h"

namespace Orchardine::Platform
{

// Draws a sprite at its object's placement, tinted by `color`, ordered by `sortingOrder`.
class SpriteRenderer : public Component
{
public:
    Color GetColor() const { return color; }
    void SetColor(const Color& value) { color = value; }
    int SortingOrder() const { return sortingOrder; }
    void SetSortingOrder(int value) { sortingOrder = value; }

protected:
    Color color = Color::White();
    int sortingOrder = 0;
};

} // namespace Orchardine::Platform
