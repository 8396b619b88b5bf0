#pragma once

#include <glm/vec2.hpp>

namespace Orchardine::Platform
{

class GameObject;

// The pointer as the event system hands it to interface components, in screen pixels.
struct PointerEventData
{
    glm::vec2 position{0.0f};
    glm::vec2 delta{0.0f};                 // movement since the previous frame
    glm::vec2 pressPosition{0.0f};         // where the current press went down
    GameObject* pointerPress = nullptr;    // the object that took the press, if any
    GameObject* rawPointerPress = nullptr; // the topmost object under the press
    GameObject* pointerCurrent = nullptr;  // the topmost object under the pointer now
    bool dragging = false;
    bool eligibleForClick = false;
};

// Components that want pointer events implement these; the event system calls the nearest one at
// or above the topmost graphic under the pointer.
class IPointerDownHandler
{
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(const PointerEventData& data) = 0;
};

// Called on the object that took the press, wherever the pointer is released.
class IPointerUpHandler
{
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(const PointerEventData& data) = 0;
};

// Called when the pointer is released over the same object that took the press, unless a drag
// started in between.
class IPointerClickHandler
{
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(const PointerEventData& data) = 0;
};

// A drag: begins once the pointer has moved the drag threshold from the press, then follows every
// movement until the release. A drag takes the press away from the object that had it.
class IDragHandler
{
public:
    virtual ~IDragHandler() = default;
    // At the press, before any drag (a scroll view stops gliding).
    virtual void OnInitializePotentialDrag(const PointerEventData& /*data*/) {}
    virtual void OnBeginDrag(const PointerEventData& data) = 0;
    virtual void OnDrag(const PointerEventData& data) = 0;
    virtual void OnEndDrag(const PointerEventData& data) = 0;
};

} // namespace Orchardine::Platform
