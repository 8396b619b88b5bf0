#pragma once

#include "platform/core/Component.h"
#include "platform/core/WeakRef.h"
#include "platform/ui/PointerEvents.h"

#include <glm/vec2.hpp>

namespace Orchardine::Platform
{

// Hands the pointer to the interface: every frame it reads the "Point" and "Click" actions, finds
// the topmost interface graphic under the pointer (CanvasRenderer::Raycast) and sends press,
// release, click and drag events to the components above it. The game's own pointer reader asks
// IsPointerOverInterface() so that a press on the interface never also reaches the board.
// One event system runs at a time (the first enabled one).
class EventSystem : public Component
{
public:
    static constexpr float DEFAULT_DRAG_THRESHOLD = 10.0f; // pixels

    static EventSystem* Current();

    // Whether a graphic that takes the pointer lies under the pointer now (or under `screenPoint`).
    // Works without an event system.
    static bool IsPointerOverInterface();
    static bool IsPointerOverInterface(glm::vec2 screenPoint);
    // Whether the current press (or the one released this frame) went down over the interface.
    static bool PressStartedOverInterface();

    float DragThreshold() const { return dragThreshold; }
    void SetDragThreshold(float value) { dragThreshold = value < 0 ? 0 : value; }

    // The interface's current selection (a button the keyboard would act on); may be nullptr.
    GameObject* SelectedGameObject() const { return selected.Get(); }
    void SetSelectedGameObject(GameObject* object) { selected = object; }

    // One frame of pointer state; Update calls it with the input actions.
    void Process(glm::vec2 position, bool pressedThisFrame, bool releasedThisFrame);
    GameObject* PressedObject() const { return press.Get(); }
    bool IsDragging() const { return dragging; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    float dragThreshold = DEFAULT_DRAG_THRESHOLD;

private:
    void Press(glm::vec2 position);
    void Move(glm::vec2 position);
    void Release(glm::vec2 position);
    PointerEventData Data(glm::vec2 position) const;

    WeakRef<GameObject> press;
    WeakRef<GameObject> rawPress;
    WeakRef<GameObject> drag;
    WeakRef<GameObject> current;
    WeakRef<GameObject> selected;
    glm::vec2 pressPosition{0.0f};
    glm::vec2 lastPosition{0.0f};
    glm::vec2 delta{0.0f};
    bool holding = false;
    bool dragging = false;
    bool eligibleForClick = false;
    bool pressOverInterface = false;
};

} // namespace Orchardine::Platform
