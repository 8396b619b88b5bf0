/*
 * Turns the names of interface objects into screen points that a caller can tap. FindShown does
 * the search by name for ScreenCenter and PressableButton, and PowerUpButton reaches it through
 * ScreenCenter, while AdButton asks the test advertisement controller directly. Nothing is cached,
 * so a point holds only for the layout at the time of the call.
 */
#include "game/app/InterfaceLookup.h"

#include "core/ads/AdDummyController.h"
#include "modules/power_ups/PUType.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace Orchardine
{
using namespace Platform;

namespace
{
// An object is shown when it is active and every canvas above it is switched on.
bool IsShown(const GameObject& object)
{
    // Starts at the object itself, so its own canvas counts too. Canvases are checked apart from
    // the active flag because an object can be active under a canvas that is switched off.
    for (const Transform* t = &object.GetTransform(); t; t = t->Parent())
        if (const Canvas* canvas = t->GetGameObject().GetComponent<Canvas>(); canvas && !canvas->Enabled())
            return false;
    return object.ActiveInHierarchy();
}

GameObject* FindShown(const std::string& name)
{
    Engine* engine = Engine::Current();
    if (!engine) return nullptr;
    GameObject* found = nullptr;
    for (Scene* scene : engine->Scenes().LoadedScenes())
        scene->ForEachObject(
            [&](GameObject& object)
            {
                // The first match wins; the walk goes on but later objects are ignored. Requiring
                // a RectTransform here is what lets the callers use it without a null check.
                if (!found && object.Name() == name && object.GetComponent<RectTransform>() &&
                    IsShown(object))
                    found = &object;
            });
    return found;
}
} // namespace

std::optional<glm::vec2> InterfaceLookup::ScreenCenter(const std::string& name)
{
    GameObject* object = FindShown(name);
    if (!object) return std::nullopt;
    UIRect bounds = object->GetComponent<RectTransform>()->WorldBounds();
    return bounds.Center();
}

// The Button must sit on the named object itself, not on a child. The scale test reads the local x
// scale: 0.5 is refused, 0.95 is accepted.
std::optional<glm::vec2> InterfaceLookup::PressableButton(const std::string& name)
{
    GameObject* object = FindShown(name);
    if (!object) return std::nullopt;
    Button* button = object->GetComponent<Button>();
    if (!button || !button->IsInteractable()) return std::nullopt;
    // A button still popping in (scaled to nothing) is not there to press yet.
    if (object->GetTransform().LocalScale().x < 0.9f) return std::nullopt;
    return object->GetComponent<RectTransform>()->WorldBounds().Center();
}

std::optional<glm::vec2> InterfaceLookup::AdButton(const std::string& button)
{
    AdDummyController* ads = AdDummyController::Current();
    if (!ads) return std::nullopt;
    // Any word other than "reward" selects the close button.
    Button* target = button == "reward" ? ads->ShownRewardButton() : ads->ShownCloseButton();
    if (!target) return std::nullopt;
    return target->GetComponent<RectTransform>()->WorldBounds().Center();
}

std::optional<glm::vec2> InterfaceLookup::PowerUpButton(const std::string& name, std::string& error)
{
    std::optional<PUType> type = ParsePUType(name);
    if (!type)
    {
        error = "unknown power-up '" + name + "' (expected Undo, Shuffle, Hint or ExtraSlot)";
        return std::nullopt;
    }
    // Goes through ScreenCenter, not PressableButton, so a button that is shown but cannot be
    // pressed still gives a point.
    std::optional<glm::vec2> point = ScreenCenter(ToString(*type) + "Button");
    if (!point) error = "the " + name + " button is not shown";
    return point;
}

} // namespace Orchardine
