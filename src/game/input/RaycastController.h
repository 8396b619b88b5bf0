#pragma once

#include "platform/core/Component.h"
#include "platform/core/Event.h"

#include <functional>

namespace Orchardine
{

// The board's input gate: every frame, a press of "Click" becomes a ray from the main camera
// through the pointer, and the clickable object it hits is clicked. Nothing happens while the gate
// is inactive, while the level refuses board input, while a pop-up page is open, or before the
// level's first board has finished appearing.
class RaycastController : public Platform::Component
{
public:
    static bool IsActive() { return isActive; }
    static void SetActive(bool value) { isActive = value; }
    // Opens the gate and raises OnInputActivated.
    static void Enable();
    static void Disable() { isActive = false; }

    // What the level being played says: board input allowed, and a board has finished appearing.
    struct LevelGate
    {
        std::function<bool()> isRaycastEnabled;
        std::function<bool()> isLevelLoaded;
    };
    static void SetLevelGate(LevelGate gate) { levelGate = std::move(gate); }

    // Casts the ray through `screenPoint` and clicks what it hits, if the level has a board.
    // Returns whether an object was clicked.
    static bool ClickAt(glm::vec2 screenPoint);

    static inline Platform::Event<> OnInputActivated;

protected:
    void Update() override;

private:
    static inline bool isActive = false;
    static inline LevelGate levelGate;
};

} // namespace Orchardine
