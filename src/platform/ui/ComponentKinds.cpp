/*
 * Works out a component's roles with a series of dynamic casts the first time its type is seen,
 * and answers from a map afterwards. The map is static and has no lock, so calls must not overlap
 * between threads.
 */
#include "platform/ui/ComponentKinds.h"

#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/DrawScale.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/ILayoutElement.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/RectTransform.h"

#include <unordered_map>

namespace Orchardine::Platform
{

unsigned ComponentKinds::Of(const Component& component)
{
    // Keyed by the type's descriptor; the roles of a type never change.
    static std::unordered_map<const std::type_info*, unsigned> kinds;
    // Taken through a reference, this is the type of the actual object, so a derived class gets an
    // entry of its own.
    const std::type_info* type = &typeid(component);
    if (auto found = kinds.find(type); found != kinds.end()) return found->second;
    // One type can carry several bits; a type without any role is stored as 0 and not tested
    // again.
    unsigned kind = 0;
    if (dynamic_cast<const Canvas*>(&component)) kind |= CANVAS;
    if (dynamic_cast<const CanvasGroup*>(&component)) kind |= CANVAS_GROUP;
    if (dynamic_cast<const IDrawScale*>(&component)) kind |= DRAW_SCALE;
    if (dynamic_cast<const RectMask2D*>(&component)) kind |= RECT_MASK;
    if (dynamic_cast<const Graphic*>(&component)) kind |= GRAPHIC;
    if (dynamic_cast<const GraphicRaycaster*>(&component)) kind |= GRAPHIC_RAYCASTER;
    if (dynamic_cast<const ILayoutElement*>(&component)) kind |= LAYOUT_ELEMENT;
    if (dynamic_cast<const RectTransform*>(&component)) kind |= RECT_TRANSFORM;
    kinds.emplace(type, kind);
    return kind;
}

} // namespace Orchardine::Platform
