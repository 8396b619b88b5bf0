/*
 * Moves a content rectangle inside a viewport by dragging, gliding and springing back.
 * UpdateBounds measures both in the viewport's local space, and CalculateOffset reads those bounds
 * to find the shift that closes a gap at an edge, so they must be fresh before it runs. The drag
 * handlers place the content from the pointer; LateUpdate estimates its speed meanwhile, spends
 * that speed after the release and reports changes to listeners.
 */
#include "platform/ui/ScrollRect.h"

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/ui/RectTransform.h"

#include <glm/common.hpp>

#include <algorithm>
#include <cmath>
#include <limits>

namespace Orchardine::Platform
{

namespace
{
// Critically damped spring towards `target`, as interface springs usually are.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime)
{
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * deltaTime;
    // Approximates exp(-x) and stays within 0..1 for x >= 0, so a long frame cannot blow up the
    // spring. With smoothTime 0.1 and deltaTime 0.02, x is 0.4 and decay about 0.67.
    float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float originalTarget = target;
    target = current - change;
    float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * decay;
    float output = target + (change + temp) * decay;
    // A step that passes the target lands on it with speed 0, so the spring does not swing around
    // it.
    if ((originalTarget - current > 0.0f) == (output > originalTarget))
    {
        output = originalTarget;
        velocity = deltaTime > 0 ? (output - originalTarget) / deltaTime : 0.0f;
    }
    return output;
}
} // namespace

RectTransform* ScrollRect::Viewport() const
{
    if (RectTransform* view = viewport.Get()) return view;
    return GetComponent<RectTransform>();
}

// Damps a pull past the edge: the result keeps the sign of the pull and nears viewSize as the pull
// grows.
float ScrollRect::RubberDelta(float overStretching, float viewSize)
{
    if (viewSize <= 0) return 0.0f;
    float magnitude = (1.0f - 1.0f / (std::abs(overStretching) * 0.55f / viewSize + 1.0f)) * viewSize;
    return overStretching < 0 ? -magnitude : magnitude;
}

void ScrollRect::UpdateBounds()
{
    RectTransform* view = Viewport();
    RectTransform* moved = content.Get();
    if (!view || !moved)
    {
        viewBounds = contentBounds = {};
        return;
    }
    viewBounds = view->Rect();
    glm::vec2 min(std::numeric_limits<float>::max()), max(std::numeric_limits<float>::lowest());
    const Transform& viewTransform = view->GetTransform();
    for (const glm::vec3& corner : moved->WorldCorners())
    {
        glm::vec2 local(viewTransform.InverseTransformPoint(corner));
        min = glm::min(min, local);
        max = glm::max(max, local);
    }
    contentBounds = UIRect::MinMax(min, max);
    // Content smaller than the view behaves as if it filled the view around its pivot.
    glm::vec2 size = contentBounds.Size(), center = contentBounds.Center();
    glm::vec2 excess = viewBounds.Size() - size;
    glm::vec2 pivot = moved->Pivot();
    // A view 0..100 and content 60..100 with pivot 1 give an excess of 60: the centre moves from
    // 80 to 50 and the size becomes 100, so the top edge stays put and no gap is found.
    for (int axis = 0; axis < 2; ++axis)
        if (excess[axis] > 0)
        {
            center[axis] -= excess[axis] * (pivot[axis] - 0.5f);
            size[axis] = viewBounds.Size()[axis];
        }
    contentBounds = UIRect::MinMax(center - size * 0.5f, center + size * 0.5f);
}

// Returns the shift that closes the gap left after moving the content by `delta`, 0 on a locked
// axis. With a view 0..100 and content -50..100, a delta of 80 puts the left edge at 30, so the
// offset is -30.
glm::vec2 ScrollRect::CalculateOffset(glm::vec2 delta) const
{
    if (movementType == MovementType::Unrestricted) return glm::vec2(0.0f);
    glm::vec2 offset(0.0f);
    glm::vec2 min = contentBounds.Min(), max = contentBounds.Max();
    if (horizontal)
    {
        min.x += delta.x;
        max.x += delta.x;
        if (min.x > viewBounds.x)
            offset.x = viewBounds.x - min.x;
        else if (max.x < viewBounds.XMax())
            offset.x = viewBounds.XMax() - max.x;
    }
    if (vertical)
    {
        min.y += delta.y;
        max.y += delta.y;
        if (max.y < viewBounds.YMax())
            offset.y = viewBounds.YMax() - max.y;
        else if (min.y > viewBounds.y)
            offset.y = viewBounds.y - min.y;
    }
    return offset;
}

void ScrollRect::SetContentPosition(glm::vec2 position)
{
    RectTransform* moved = content.Get();
    if (!moved) return;
    glm::vec2 current = moved->AnchoredPosition();
    if (!horizontal) position.x = current.x;
    if (!vertical) position.y = current.y;
    if (position != current)
    {
        moved->SetAnchoredPosition(position);
        UpdateBounds();
    }
}

void ScrollRect::OnInitializePotentialDrag(const PointerEventData&)
{
    velocity = glm::vec2(0.0f);
}

void ScrollRect::OnBeginDrag(const PointerEventData& data)
{
    RectTransform* view = Viewport();
    if (!view || !content) return;
    UpdateBounds();
    // A failed conversion returns before `dragging` is set, so it does not start a drag.
    if (!view->ScreenPointToLocalPoint(data.position, pointerStart)) return;
    contentStart = content->AnchoredPosition();
    dragging = true;
}

void ScrollRect::OnDrag(const PointerEventData& data)
{
    RectTransform* view = Viewport();
    if (!dragging || !view || !content) return;
    glm::vec2 cursor;
    if (!view->ScreenPointToLocalPoint(data.position, cursor)) return;
    UpdateBounds();
    // Counting from the start of the drag, not from the last event, keeps the damping below from
    // building up.
    glm::vec2 position = contentStart + (cursor - pointerStart);
    glm::vec2 offset = CalculateOffset(position - content->AnchoredPosition());
    // First puts the content back on its edge, then lets it out again by the damped part of the
    // pull. An offset of -100 in a view of 100 leaves it about 35.5 past the edge.
    position += offset;
    if (movementType == MovementType::Elastic)
        for (int axis = 0; axis < 2; ++axis)
            if (offset[axis] != 0) position[axis] -= RubberDelta(offset[axis], viewBounds.Size()[axis]);
    SetContentPosition(position);
}

void ScrollRect::OnEndDrag(const PointerEventData&)
{
    dragging = false;
}

void ScrollRect::LateUpdate()
{
    RectTransform* moved = content.Get();
    if (!moved) return;
    UpdateBounds();
    float deltaTime = Time::UnscaledDeltaTime();
    glm::vec2 offset = CalculateOffset(glm::vec2(0.0f));
    if (!dragging && deltaTime > 0 && (offset != glm::vec2(0.0f) || velocity != glm::vec2(0.0f)))
    {
        glm::vec2 position = moved->AnchoredPosition();
        for (int axis = 0; axis < 2; ++axis)
        {
            if (movementType == MovementType::Elastic && offset[axis] != 0)
            {
                // SmoothDamp writes the new speed back through this copy; below 1 unit per second
                // it is cut to 0 so the motion can end.
                float speed = velocity[axis];
                position[axis] =
                    SmoothDamp(position[axis], position[axis] + offset[axis], speed, elasticity, deltaTime);
                velocity[axis] = std::abs(speed) < 1.0f ? 0.0f : speed;
            }
            else if (inertia)
            {
                // The power makes the slowdown independent of the frame rate: at 0.135, a speed of
                // 100 falls to 13.5 after one second.
                velocity[axis] *= std::pow(decelerationRate, deltaTime);
                if (std::abs(velocity[axis]) < 1.0f) velocity[axis] = 0.0f;
                position[axis] += velocity[axis] * deltaTime;
            }
            else
                velocity[axis] = 0.0f;
        }
        if (movementType == MovementType::Clamped)
            position += CalculateOffset(position - moved->AnchoredPosition());
        SetContentPosition(position);
    }
    glm::vec2 now = moved->AnchoredPosition();
    if (dragging && inertia && deltaTime > 0)
    {
        // Blends in the newest speed, by 20% at a deltaTime of 0.02 and fully from 0.1 on, which
        // evens out jerky frames. It needs last frame's previousPosition, so it must run before
        // the update below.
        glm::vec2 newVelocity = (now - previousPosition) / deltaTime;
        velocity = glm::mix(velocity, newVelocity, std::min(1.0f, deltaTime * 10.0f));
    }
    if (now != previousPosition || !(viewBounds == previousViewBounds) ||
        !(contentBounds == previousContentBounds))
    {
        // Stored before the call, so a move made by a listener is noticed in the next frame.
        previousPosition = now;
        previousViewBounds = viewBounds;
        previousContentBounds = contentBounds;
        onValueChanged.Invoke(NormalizedPosition());
    }
}

glm::vec2 ScrollRect::NormalizedPosition()
{
    UpdateBounds();
    glm::vec2 result;
    for (int axis = 0; axis < 2; ++axis)
    {
        float contentSize = contentBounds.Size()[axis], viewSize = viewBounds.Size()[axis];
        float viewMin = viewBounds.Min()[axis], contentMin = contentBounds.Min()[axis];
        // UpdateBounds widens small content to the view, leaving no hidden length to divide by.
        if (contentSize <= viewSize)
            result[axis] = viewMin > contentMin ? 1.0f : 0.0f;
        else
            result[axis] = (viewMin - contentMin) / (contentSize - viewSize);
    }
    return result;
}

void ScrollRect::SetNormalizedPosition(glm::vec2 value)
{
    SetNormalizedPosition(0, value.x);
    SetNormalizedPosition(1, value.y);
}

void ScrollRect::SetNormalizedPosition(int axis, float value)
{
    RectTransform* moved = content.Get();
    if (!moved) return;
    UpdateBounds();
    // With a view 0..100, content 300 long and value 1, 200 is hidden and the content's lower edge
    // goes to -200. Values outside 0..1 push it past its ends.
    float hidden = contentBounds.Size()[axis] - viewBounds.Size()[axis];
    float wantedMin = viewBounds.Min()[axis] - value * hidden;
    float shift = wantedMin - contentBounds.Min()[axis];
    if (std::abs(shift) <= 0.001f) return;
    glm::vec2 position = moved->AnchoredPosition();
    position[axis] += shift;
    // Skips SetContentPosition and its axis locks, so a locked axis can still be scrolled from
    // code.
    moved->SetAnchoredPosition(position);
    UpdateBounds();
    velocity[axis] = 0.0f;
}

} // namespace Orchardine::Platform
