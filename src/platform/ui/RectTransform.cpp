/*
 * Keeps a rectangle's anchors, pivot, size and anchored position in step with the local position
 * of its Transform. There is no change notification: reading a rectangle or changing a setting
 * brings it up to date through Sync, which first asks for the parent's rectangle and so works down
 * from the top. Sync goes both ways, as it also takes over moves made directly on the Transform.
 * The rectangle of a root canvas is the exception: the screen and the canvas dictate its place and
 * size.
 */
#include "platform/ui/RectTransform.h"

#include "platform/core/GameObject.h"
#include "platform/render/Screen.h"
#include "platform/ui/Canvas.h"

#include <glm/geometric.hpp>
#include <glm/mat4x4.hpp>

#include <cmath>

namespace Orchardine::Platform
{

namespace
{
constexpr int AxisIndex(RectTransform::Axis axis)
{
    return axis == RectTransform::Axis::Horizontal ? 0 : 1;
}
} // namespace

void RectTransform::SetAnchorMin(glm::vec2 value)
{
    // The setters refresh twice. The first call takes in a direct move of the Transform while the
    // old settings still explain it; the second writes the position that follows from the new
    // ones.
    Refresh();
    anchorMin = value;
    Refresh();
}

void RectTransform::SetAnchorMax(glm::vec2 value)
{
    Refresh();
    anchorMax = value;
    Refresh();
}

void RectTransform::SetAnchors(glm::vec2 min, glm::vec2 max)
{
    Refresh();
    anchorMin = min;
    anchorMax = max;
    Refresh();
}

void RectTransform::SetPivot(glm::vec2 value)
{
    Refresh();
    pivot = value;
    Refresh();
}

glm::vec2 RectTransform::AnchoredPosition() const
{
    Refresh();
    return anchoredPosition;
}

void RectTransform::SetAnchoredPosition(glm::vec2 value)
{
    Refresh();
    anchoredPosition = value;
    Refresh();
}

void RectTransform::SetSizeDelta(glm::vec2 value)
{
    Refresh();
    sizeDelta = value;
    Refresh();
}

glm::vec2 RectTransform::OffsetMin() const
{
    return AnchoredPosition() - sizeDelta * pivot;
}

void RectTransform::SetOffsetMin(glm::vec2 value)
{
    Refresh();
    // Moves the lower left corner and leaves the upper right one in place. With a pivot of 0.5, a
    // size delta of 100 and position 0, changing the offset from -50 to -30 gives a delta of 80
    // and position 10, so the upper offset is still 50.
    glm::vec2 offset = value - (anchoredPosition - sizeDelta * pivot);
    sizeDelta -= offset;
    anchoredPosition += offset * (glm::vec2(1.0f) - pivot);
    Refresh();
}

glm::vec2 RectTransform::OffsetMax() const
{
    return AnchoredPosition() + sizeDelta * (glm::vec2(1.0f) - pivot);
}

void RectTransform::SetOffsetMax(glm::vec2 value)
{
    Refresh();
    glm::vec2 offset = value - (anchoredPosition + sizeDelta * (glm::vec2(1.0f) - pivot));
    sizeDelta += offset;
    // The lower left corner stays, so the pivot point moves by only its own share of the growth.
    anchoredPosition += offset * pivot;
    Refresh();
}

void RectTransform::Stretch(float left, float bottom, float right, float top)
{
    Refresh();
    anchorMin = {0.0f, 0.0f};
    anchorMax = {1.0f, 1.0f};
    sizeDelta = {-(left + right), -(bottom + top)};
    // Margins of 10 left and 30 right with a pivot of 0.5 give a position of -10 and a size delta
    // of -40. In a parent 200 wide the rectangle then runs from 10 to 170.
    anchoredPosition = {left - (left + right) * pivot.x, bottom - (bottom + top) * pivot.y};
    Refresh();
}

UIRect RectTransform::Rect() const
{
    if (const Canvas* canvas = DrivingCanvas())
    {
        PlaceAsRoot(*canvas);
        glm::vec2 size = canvas->CanvasSize();
        return {-size.x * 0.5f, -size.y * 0.5f, size.x, size.y};
    }
    ParentSpace space = ParentRectSpace();
    Sync(space);
    glm::vec2 size = AnchorSpan(space.rect) + sizeDelta;
    // The origin of local space is the pivot, so the lower left corner lies at minus the pivot's
    // share of the size.
    return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size)
{
    int i = AxisIndex(axis);
    Refresh();
    glm::vec2 span = AnchorSpan(ParentRectSpace().rect);
    // The anchors already contribute their span. If they cover 100 units, a size of 150 needs a
    // delta of 50.
    sizeDelta[i] = size - span[i];
    Refresh();
}

void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size)
{
    int i = (edge == Edge::Top || edge == Edge::Bottom) ? 1 : 0;
    bool fromEnd = edge == Edge::Top || edge == Edge::Right;
    Refresh();
    float anchor = fromEnd ? 1.0f : 0.0f;
    anchorMin[i] = anchor;
    anchorMax[i] = anchor;
    sizeDelta[i] = size;
    // The position is that of the pivot, measured from the chosen edge. An inset of 10 from the
    // top with size 40 and pivot 0.5 gives -30, as y points up.
    anchoredPosition[i] = fromEnd ? -inset - size * (1.0f - pivot[i]) : inset + size * pivot[i];
    Refresh();
}

std::array<glm::vec3, 4> RectTransform::LocalCorners() const
{
    UIRect r = Rect();
    return {glm::vec3(r.x, r.y, 0.0f), glm::vec3(r.x, r.YMax(), 0.0f), glm::vec3(r.XMax(), r.YMax(), 0.0f),
            glm::vec3(r.XMax(), r.y, 0.0f)};
}

std::array<glm::vec3, 4> RectTransform::WorldCorners() const
{
    // The corners must come first: asking for them updates the Transforms that the matrix is then
    // read from.
    std::array<glm::vec3, 4> corners = LocalCorners();
    const glm::mat4& matrix = GetTransform().LocalToWorldMatrix();
    for (glm::vec3& corner : corners)
        corner = glm::vec3(matrix * glm::vec4(corner, 1.0f));
    return corners;
}

UIRect RectTransform::WorldBounds() const
{
    std::array<glm::vec3, 4> corners = WorldCorners();
    // Taking the extremes of all four corners also covers a rotated rectangle, whose lowest point
    // may be any of them.
    glm::vec2 min(corners[0]), max(corners[0]);
    for (const glm::vec3& corner : corners)
    {
        min = glm::min(min, glm::vec2(corner));
        max = glm::max(max, glm::vec2(corner));
    }
    return UIRect::MinMax(min, max);
}

bool RectTransform::ScreenPointToLocalPoint(glm::vec2 screenPoint, glm::vec2& localPoint) const
{
    Refresh();
    const glm::mat4& matrix = GetTransform().LocalToWorldMatrix();
    // The ray from the screen point straight into the screen, met with the rectangle's plane.
    glm::vec3 origin(matrix[3]);
    glm::vec3 normal = glm::cross(glm::vec3(matrix[0]), glm::vec3(matrix[1]));
    // A plane seen edge-on is never met by a ray along z, and the division below would fail.
    if (std::abs(normal.z) < 1e-12f) return false;
    glm::vec3 start(screenPoint, 0.0f);
    // World x and y are screen pixels under a root canvas, so only the depth is unknown. The ray
    // runs along z, which reduces the usual plane formula to a division by the normal's z.
    float t = glm::dot(normal, origin - start) / normal.z;
    glm::vec3 hit = start + glm::vec3(0.0f, 0.0f, t);
    glm::vec4 local = glm::inverse(matrix) * glm::vec4(hit, 1.0f);
    localPoint = {local.x, local.y};
    // A matrix that cannot be inverted, such as one with a scale of zero, shows up here as
    // infinite or undefined numbers.
    return std::isfinite(localPoint.x) && std::isfinite(localPoint.y);
}

bool RectTransform::ContainsScreenPoint(glm::vec2 screenPoint) const
{
    glm::vec2 local;
    return ScreenPointToLocalPoint(screenPoint, local) && Rect().Contains(local);
}

RectTransform* RectTransform::ParentRect() const
{
    Transform* parent = GetTransform().Parent();
    if (!parent) return nullptr;
    // The cached rectangle counts only while the parent is the same and the rectangle still
    // exists. A parent without one is searched again each time.
    if (parent == cachedParent)
        if (RectTransform* rect = cachedParentRect.Get()) return rect;
    RectTransform* rect = parent->GetGameObject().GetComponent<RectTransform>();
    cachedParent = parent;
    cachedParentRect = rect;
    return rect;
}

Canvas* RectTransform::GetCanvas() const
{
    return GetGameObject().GetComponentInParent<Canvas>();
}

Canvas* RectTransform::RootCanvas() const
{
    Canvas* root = nullptr;
    // The walk goes on to the top, so the last canvas found, the outermost, wins.
    for (const Transform* t = &GetTransform(); t; t = t->Parent())
        if (Canvas* canvas = t->GetGameObject().GetComponent<Canvas>()) root = canvas;
    return root;
}

Canvas* RectTransform::DrivingCanvas() const
{
    Canvas* canvas = ownCanvas.Get();
    return canvas && canvas->IsRootCanvas() ? canvas : nullptr;
}

RectTransform::ParentSpace RectTransform::ParentRectSpace() const
{
    Transform* parent = GetTransform().Parent();
    if (!parent) return {};
    RectTransform* parentRect = ParentRect();
    return {parentRect ? parentRect->Rect() : UIRect{}, parent};
}

glm::vec2 RectTransform::AnchorSpan(const UIRect& parentRect) const
{
    return parentRect.Size() * (anchorMax - anchorMin);
}

glm::vec2 RectTransform::AnchorReference(const UIRect& parentRect) const
{
    glm::vec2 min = parentRect.PointAt(anchorMin);
    glm::vec2 max = parentRect.PointAt(anchorMax);
    // The pivot picks the point between the anchors that the anchored position is measured from.
    // With anchors at 0 and 1 and a pivot of 0.5 it is the parent's middle.
    return min + (max - min) * pivot;
}

void RectTransform::PlaceAsRoot(const Canvas& canvas) const
{
    Transform& transform = GetTransform();
    glm::vec3 center(Screen::Size() * 0.5f, 0.0f);
    float scale = canvas.ScaleFactor();
    // Each value is compared first, so that a root already in place causes no writes to its
    // Transform.
    if (transform.Position() != center) transform.SetPosition(center);
    if (transform.Rotation() != glm::quat(1.0f, 0.0f, 0.0f, 0.0f))
        transform.SetRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    if (transform.LocalScale() != glm::vec3(scale, scale, 1.0f))
        transform.SetLocalScale({scale, scale, 1.0f});
}

void RectTransform::Refresh() const
{
    if (const Canvas* canvas = DrivingCanvas())
        PlaceAsRoot(*canvas);
    else
        Sync(ParentRectSpace());
}

void RectTransform::Sync(const ParentSpace& space) const
{
    glm::vec2 reference = AnchorReference(space.rect);
    Transform& transform = GetTransform();
    glm::vec3 local = transform.LocalPosition();
    glm::vec2 local2(local.x, local.y);
    // A local position other than the one last written means that something moved the Transform
    // directly. The move was made against the old reference: if that was 100 and the Transform now
    // stands at 130, the anchored position becomes 30, even if the parent has since grown. Under a
    // new parent the old reference means nothing, so the current one is used. On the first call
    // the anchored position wins.
    if (placed && local2 != lastLocal)
        anchoredPosition = local2 - (space.parent == lastParent ? lastReference : reference);
    glm::vec2 wanted = reference + anchoredPosition;
    // The depth is kept, as anchors govern only x and y.
    if (wanted != local2) transform.SetLocalPosition({wanted, local.z});
    lastLocal = wanted;
    lastReference = reference;
    lastParent = space.parent;
    placed = true;
}

} // namespace Orchardine::Platform
