#pragma once

#include "platform/core/Component.h"
#include "platform/core/WeakRef.h"
#include "platform/ui/UIRect.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <array>

namespace Orchardine::Platform
{

class Canvas;

// An interface rectangle: anchors (0..1 of the parent rectangle), pivot, anchored position and size
// delta, in canvas units. The rectangle places its object: the object's local position is the
// anchor reference point plus the anchored position, so moving the object's transform directly
// (a tween of the world position, a re-parent) is read back as a new anchored position. World space
// of a screen canvas is screen pixels, (0, 0) at the bottom left, y upward.
class RectTransform : public Component
{
public:
    enum class Axis
    {
        Horizontal = 0,
        Vertical = 1
    };
    enum class Edge
    {
        Left,
        Right,
        Top,
        Bottom
    };

    glm::vec2 AnchorMin() const { return anchorMin; }
    void SetAnchorMin(glm::vec2 value);
    glm::vec2 AnchorMax() const { return anchorMax; }
    void SetAnchorMax(glm::vec2 value);
    void SetAnchors(glm::vec2 min, glm::vec2 max);
    glm::vec2 Pivot() const { return pivot; }
    // Keeps the anchored position: the rectangle moves around its new pivot.
    void SetPivot(glm::vec2 value);
    glm::vec2 AnchoredPosition() const;
    void SetAnchoredPosition(glm::vec2 value);
    glm::vec2 SizeDelta() const { return sizeDelta; }
    void SetSizeDelta(glm::vec2 value);

    // Distances of the lower-left and upper-right corners from their anchors.
    glm::vec2 OffsetMin() const;
    void SetOffsetMin(glm::vec2 value);
    glm::vec2 OffsetMax() const;
    void SetOffsetMax(glm::vec2 value);
    // Anchors the rectangle to the whole parent, inset by the given distances.
    void Stretch(float left = 0, float bottom = 0, float right = 0, float top = 0);

    // The rectangle in its own local space (the pivot at the origin).
    UIRect Rect() const;
    glm::vec2 Size() const { return Rect().Size(); }
    // Sets the size on one axis, whatever the anchors.
    void SetSizeWithCurrentAnchors(Axis axis, float size);
    // Anchors one edge to the parent's edge, `inset` away from it, with `size` along that axis.
    void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);

    // Corners in world space: bottom left, top left, top right, bottom right.
    std::array<glm::vec3, 4> WorldCorners() const;
    std::array<glm::vec3, 4> LocalCorners() const;
    // The rectangle's bounds in world space (screen pixels on a screen canvas).
    UIRect WorldBounds() const;

    // A screen point (pixels) in this rectangle's local space; false when the rectangle is
    // degenerate (zero scale).
    bool ScreenPointToLocalPoint(glm::vec2 screenPoint, glm::vec2& localPoint) const;
    bool ContainsScreenPoint(glm::vec2 screenPoint) const;

    RectTransform* ParentRect() const;
    // The nearest canvas at or above this object, and the root of its canvas tree.
    Canvas* GetCanvas() const;
    Canvas* RootCanvas() const;

    // Brings the placement up to date with the parent rectangle (getters do it themselves).
    void Refresh() const;

protected:
    glm::vec2 anchorMin{0.5f, 0.5f};
    glm::vec2 anchorMax{0.5f, 0.5f};
    glm::vec2 pivot{0.5f, 0.5f};
    mutable glm::vec2 anchoredPosition{0.0f, 0.0f}; // also follows outside moves of the object
    glm::vec2 sizeDelta{100.0f, 100.0f};

private:
    friend class Canvas;

    struct ParentSpace
    {
        UIRect rect;
        const void* parent = nullptr;
    };

    ParentSpace ParentRectSpace() const;
    glm::vec2 AnchorReference(const UIRect& parentRect) const;
    glm::vec2 AnchorSpan(const UIRect& parentRect) const;
    // The root canvas of this object, which places it over the whole screen, or nullptr.
    Canvas* DrivingCanvas() const;
    void PlaceAsRoot(const Canvas& canvas) const;
    // Places the object in its parent's rectangle, first reading back any outside move.
    void Sync(const ParentSpace& space) const;

    WeakRef<Canvas> ownCanvas;                       // the canvas on this object, set by the canvas
    mutable const Transform* cachedParent = nullptr; // the parent whose rectangle `cachedParentRect` is
    mutable WeakRef<RectTransform> cachedParentRect;
    mutable glm::vec2 lastLocal{0.0f};
    mutable glm::vec2 lastReference{0.0f};
    mutable const void* lastParent = nullptr;
    mutable bool placed = false;
};

} // namespace Orchardine::Platform
