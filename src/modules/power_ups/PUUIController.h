#pragma once

#include "core/runtime/Callbacks.h"
#include "core/tween/Ease.h"
#include "core/tween/TweenCase.h"
#include "modules/power_ups/PUType.h"
#include "platform/core/Component.h"
#include "platform/core/ObjectTemplate.h"
#include "platform/core/WeakRef.h"

#include <glm/vec2.hpp>

#include <string>
#include <vector>

namespace Orchardine
{
namespace Platform
{
class Button;
class GameObject;
class Image;
class RectTransform;
class Text;
class Transform;
} // namespace Platform

class PUBehavior;
class PUController;
class PUUIBehavior;

// The row of power-up buttons on the game screen: one button per power-up, shown at each level
// start with its lock, amount and busy state, redrawn whenever its power-up changes; a message
// floated over the row after a use; and, for power-ups that are armed first, a view of the armed
// one with a button that disarms it.
class PUUIController : public Platform::Component
{
public:
    static constexpr float BUTTON_APPEAR_TIME = 0.3f;
    static constexpr float FLOATING_TEXT_RISE = 50.0f;

    // Authored
    Platform::WeakRef<Platform::RectTransform> containerTransform; // parent of the buttons
    Platform::ObjectTemplate buttonTemplate;                       // an object with a PUUIBehavior
    Platform::WeakRef<Platform::RectTransform> floatingTextRectTransform;
    Platform::WeakRef<Platform::Text> floatingText;
    float floatingTextDelay = 1.0f; // seconds of the message's rise
    Ease::Type floatingTextEasing = Ease::Type::QuartOut;
    bool showSelectionPanel = false;
    Platform::WeakRef<Platform::GameObject> selectionPanelObject;
    Platform::WeakRef<Platform::Image> selectionIconImage;
    Platform::WeakRef<Platform::Text> selectionDescriptionText;
    Platform::WeakRef<Platform::Button> selectionCloseButton;

    // What a button press that goes through also does: the game marks itself as being played.
    static void SetGameActivator(SimpleCallback activator) { gameActivator = std::move(activator); }
    static void ActivateGame();

    // From the power-up controller
    void Init(PUController& controller);
    // Level number `levelNumber` (1-based) starts: each button shows (or hides) and takes its lock.
    void OnLevelLoaded(int levelNumber);
    void OnPowerUpUsed(PUBehavior& behavior);
    void RedrawPanels();
    void OnPowerUpSelected(PUBehavior& behavior);
    void OnPowerUpUnselected();
    // Floats `text` up over the row; a message still rising is replaced.
    void SpawnFloatingText(const std::string& text);

    // For the tutorial and the game screen
    // The button of the type, or none.
    PUUIBehavior* GetPanel(PUType type) const;
    void HidePanel(PUType type);
    // Shows the button when it is active for the level.
    void ShowPanel(PUType type);
    void HidePanels();
    void ShowPanels();
    const std::vector<PUUIBehavior*>& Buttons() const { return uiBehaviors; }

protected:
    void Update() override;
    void OnDestroy() override;

private:
    void OnSelectionCloseButtonClicked();

    PUController* powerUpController = nullptr;
    std::vector<PUUIBehavior*> uiBehaviors;
    float defaultFloatingTextWidth = 0.0f;
    glm::vec2 defaultFloatingTextPosition{0.0f};
    TweenCase::Ptr floatingTextTweenCase;

    static inline SimpleCallback gameActivator;
};

} // namespace Orchardine
