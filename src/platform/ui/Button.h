#pragma once

#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/WeakRef.h"
#include "platform/ui/DrawScale.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/PointerEvents.h"

namespace Orchardine::Platform
{

class Graphic;

// A pressable interface element. A press on it (it needs a graphic that takes the pointer) raises
// OnPress, the release raises OnRelease, and a release over it after a press on it raises OnClick.
// A button that is not interactable, itself or through a transparency group above it, takes the
// pointer (the board does not get it) but raises nothing. While pressed its target graphic is
// tinted with `pressedColor` and it draws at `pressedScale`; a disabled button is tinted with
// `disabledColor`.
class Button : public Component,
               public IPointerDownHandler,
               public IPointerUpHandler,
               public IPointerClickHandler,
               public IDrawScale
{
public:
    Event<>& OnClick() { return onClick; }
    Event<>& OnPress() { return onPress; }
    Event<>& OnRelease() { return onRelease; }

    bool Interactable() const { return interactable; }
    void SetInteractable(bool value);
    // Interactable, enabled, active, and every transparency group above allows interaction.
    bool IsInteractable() const;
    bool IsPressed() const { return pressed; }

    // The graphic the tints apply to: the first graphic of the object unless set.
    Graphic* TargetGraphic() const;
    void SetTargetGraphic(Graphic* graphic) { targetGraphic = graphic; }
    bool TintEnabled() const { return tintEnabled; }
    void SetTintEnabled(bool value) { tintEnabled = value; }
    Color NormalColor() const { return normalColor; }
    void SetNormalColor(const Color& value) { normalColor = value; }
    Color PressedColor() const { return pressedColor; }
    void SetPressedColor(const Color& value) { pressedColor = value; }
    Color DisabledColor() const { return disabledColor; }
    void SetDisabledColor(const Color& value) { disabledColor = value; }
    // The drawing scale while pressed; 1 switches the press scale off.
    float PressedScale() const { return pressedScale; }
    void SetPressedScale(float value) { pressedScale = value; }

    float DrawScale() const override { return drawScale; }

    void OnPointerDown(const PointerEventData& data) override;
    void OnPointerUp(const PointerEventData& data) override;
    void OnPointerClick(const PointerEventData& data) override;

protected:
    void OnDisable() override;
    void LateUpdate() override;

    bool interactable = true;
    bool tintEnabled = true;
    Color normalColor = Color::White();
    Color pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    float pressedScale = 0.95f;

private:
    void ApplyTint() const;

    Event<> onClick;
    Event<> onPress;
    Event<> onRelease;
    mutable WeakRef<Graphic> targetGraphic;
    bool pressed = false;
    float drawScale = 1.0f;
};

} // namespace Orchardine::Platform
