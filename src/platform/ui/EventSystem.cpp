/*
 * Turns the pointer's position and button into press, drag, release and click calls on interface
 * components. Only the first enabled system runs; each frame it passes the input through Press,
 * Move and Release, in that order. Press ray casts once and remembers the objects that will
 * receive the later calls, so a drag stays with its object wherever the pointer goes. Release ray
 * casts again to decide on the click, then forgets everything.
 */
#include "platform/ui/EventSystem.h"

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/input/InputActions.h"
#include "platform/ui/CanvasRenderer.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <vector>

namespace Orchardine::Platform
{

namespace
{
std::vector<EventSystem*>& Systems()
{
    static std::vector<EventSystem*> systems;
    return systems;
}

// The handler of type T at or above `object`: the first enabled component on the way to the root.
template <class T> T* FindHandler(GameObject* object, GameObject** owner = nullptr)
{
    for (Transform* t = object ? &object->GetTransform() : nullptr; t; t = t->Parent())
    {
        GameObject& candidate = t->GetGameObject();
        for (const auto& component : candidate.Components())
        {
            if (!component->IsActiveAndEnabled()) continue;
            if (T* handler = dynamic_cast<T*>(component.get()))
            {
                if (owner) *owner = &candidate;
                return handler;
            }
        }
    }
    return nullptr;
}

// The handler of type T on `object` itself.
template <class T> T* OwnHandler(GameObject* object)
{
    if (!object) return nullptr;
    for (const auto& component : object->Components())
        if (component->IsActiveAndEnabled())
            if (T* handler = dynamic_cast<T*>(component.get())) return handler;
    return nullptr;
}

GameObject* TopmostAt(glm::vec2 position)
{
    const std::vector<RaycastHit>& hits = CanvasRenderer::Raycast(position);
    return hits.empty() ? nullptr : hits.front().gameObject;
}

// File-wide rather than per system; -1 matches no frame before the first press.
long pressFrame = -1;   // the frame whose press the running event system has handled
long releaseFrame = -1; // the frame whose release it has handled
} // namespace

// Further systems wait in the order they were enabled, and the next takes over when the first is
// disabled.
EventSystem* EventSystem::Current()
{
    return Systems().empty() ? nullptr : Systems().front();
}

bool EventSystem::IsPointerOverInterface()
{
    return IsPointerOverInterface(InputActions::PointerPosition());
}

bool EventSystem::IsPointerOverInterface(glm::vec2 screenPoint)
{
    return TopmostAt(screenPoint) != nullptr;
}

bool EventSystem::PressStartedOverInterface()
{
    EventSystem* system = Current();
    long frame = Time::FrameCount();
    bool pressedNow = InputActions::Click().WasPressedThisFrame();
    // Callers may ask before the system has updated in the frame of a press. The saved answer then
    // belongs to an older press, so the ray cast is made here instead.
    if (!system || (pressedNow && pressFrame != frame)) return pressedNow && IsPointerOverInterface();
    // Release clears `holding`, so the release frame is compared as well: callers that run later
    // in that frame still get the answer.
    bool pressLive = system->holding || releaseFrame == frame || pressFrame == frame;
    return pressLive && system->pressOverInterface;
}

void EventSystem::OnEnable()
{
    Systems().push_back(this);
}

void EventSystem::OnDisable()
{
    std::erase(Systems(), this);
    // A press in progress is dropped without a pointer-up or end-of-drag call.
    holding = dragging = eligibleForClick = false;
    press.Reset();
    rawPress.Reset();
    drag.Reset();
}

void EventSystem::Update()
{
    if (Current() != this) return;
    const InputAction& click = InputActions::Click();
    Process(InputActions::PointerPosition(), click.WasPressedThisFrame(), click.WasReleasedThisFrame());
}

PointerEventData EventSystem::Data(glm::vec2 position) const
{
    PointerEventData data;
    data.position = position;
    data.delta = delta;
    data.pressPosition = pressPosition;
    data.pointerPress = press.Get();
    data.rawPointerPress = rawPress.Get();
    data.pointerCurrent = current.Get();
    data.dragging = dragging;
    data.eligibleForClick = eligibleForClick;
    return data;
}

void EventSystem::Process(glm::vec2 position, bool pressedThisFrame, bool releasedThisFrame)
{
    delta = position - lastPosition;
    lastPosition = position;
    if (pressedThisFrame)
    {
        if (holding) Release(position); // a press we never saw released
        Press(position);
    }
    // This also runs in the release frame, before Release, so a quick swipe that crosses the
    // threshold there becomes a drag and not a click.
    if (holding) Move(position);
    if (releasedThisFrame && holding) Release(position);
}

void EventSystem::Press(glm::vec2 position)
{
    pressFrame = Time::FrameCount();
    holding = true;
    dragging = false;
    eligibleForClick = true;
    pressPosition = position;
    // The jump from the last position to the press is not a movement of this press.
    delta = glm::vec2(0.0f);
    GameObject* target = TopmostAt(position);
    current = target;
    pressOverInterface = target != nullptr;
    rawPress = target;

    GameObject* dragOwner = nullptr;
    IDragHandler* dragHandler = FindHandler<IDragHandler>(target, &dragOwner);
    // Stays null if nothing at or above the target handles drags, and Move then does nothing.
    drag = dragOwner;
    if (dragHandler) dragHandler->OnInitializePotentialDrag(Data(position));

    GameObject* pressOwner = nullptr;
    if (IPointerDownHandler* down = FindHandler<IPointerDownHandler>(target, &pressOwner))
    {
        // Set before the call, so that the handler finds its own object in the data.
        press = pressOwner;
        down->OnPointerDown(Data(position));
    }
    else
    {
        // Nothing takes the pointer-down, so the object that would take the click is remembered
        // for the comparison in Release. Only the owner is needed here.
        FindHandler<IPointerClickHandler>(target, &pressOwner);
        press = pressOwner;
    }
}

void EventSystem::Move(glm::vec2 position)
{
    GameObject* dragObject = drag.Get();
    if (!dragObject) return;
    // Measured from the press, not from the last frame: with a threshold of 10, two moves of 6 in
    // the same direction start the drag at the second.
    if (!dragging && glm::length(position - pressPosition) >= dragThreshold)
    {
        IDragHandler* handler = OwnHandler<IDragHandler>(dragObject);
        if (!handler) return;
        dragging = true;
        handler->OnBeginDrag(Data(position));
        // A button inside a scrolling list, for instance, is let go when the list starts to drag.
        // Forgetting it keeps Release from sending a second pointer-up; if one object is both
        // pressed and dragged, its pointer-up waits for the release.
        if (GameObject* pressed = press.Get(); pressed && pressed != dragObject)
        {
            if (IPointerUpHandler* up = OwnHandler<IPointerUpHandler>(pressed))
                up->OnPointerUp(Data(position));
            press.Reset();
        }
        eligibleForClick = false;
    }
    else if (dragging && delta != glm::vec2(0.0f))
    {
        if (IDragHandler* handler = OwnHandler<IDragHandler>(dragObject)) handler->OnDrag(Data(position));
    }
}

void EventSystem::Release(glm::vec2 position)
{
    releaseFrame = Time::FrameCount();
    GameObject* target = TopmostAt(position);
    current = target;
    // Built before the reset below, so all handlers see the press as it was.
    PointerEventData data = Data(position);
    GameObject* pressed = press.Get();
    if (pressed)
        if (IPointerUpHandler* up = OwnHandler<IPointerUpHandler>(pressed)) up->OnPointerUp(data);
    GameObject* clickOwner = nullptr;
    IPointerClickHandler* click = FindHandler<IPointerClickHandler>(target, &clickOwner);
    // A click needs its handler to be found on the pressed object again. Sliding off a button and
    // releasing elsewhere gives only the pointer-up, while moving between two children of the same
    // button still clicks.
    if (pressed && eligibleForClick && click && clickOwner == pressed) click->OnPointerClick(data);
    if (dragging)
        if (GameObject* dragObject = drag.Get())
            if (IDragHandler* handler = OwnHandler<IDragHandler>(dragObject)) handler->OnEndDrag(data);
    holding = dragging = eligibleForClick = false;
    press.Reset();
    rawPress.Reset();
    drag.Reset();
}

} // namespace Orchardine::Platform
