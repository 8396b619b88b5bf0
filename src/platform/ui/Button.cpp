/*
 * Turns pointer events into press, release and click events and shows the state through a tint and
 * a drawing scale. The pointer handlers set the pressed flag before raising their event, and
 * LateUpdate() eases the scale towards it frame by frame.
 */
#include "platform/ui/Button.h"

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"

#include <algorithm>
#include <cmath>

namespace Orchardine::Platform
{

namespace
{
constexpr float SCALE_SPEED = 30.0f; // approach rate of the press scale, per second
}

void Button::SetInteractable(bool value)
{
    interactable = value;
    // Dropping the press here means the later pointer-up raises no OnRelease.
    if (!value) pressed = false;
    ApplyTint();
}

bool Button::IsInteractable() const
{
    return interactable && IsActiveAndEnabled() && CanvasGroup::AllowsInteraction(GetGameObject());
}

Graphic* Button::TargetGraphic() const
{
    if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
    return targetGraphic.Get();
}

void Button::OnPointerDown(const PointerEventData&)
{
    if (!IsInteractable()) return;
    pressed = true;
    ApplyTint();
    onPress.Invoke();
}

void Button::OnPointerUp(const PointerEventData&)
{
    // Tests the press and not IsInteractable(), so a press that began is released even if a group
    // above has blocked interaction since.
    if (!pressed) return;
    pressed = false;
    ApplyTint();
    onRelease.Invoke();
}

void Button::OnPointerClick(const PointerEventData&)
{
    if (!IsInteractable()) return;
    onClick.Invoke();
}

void Button::OnDisable()
{
    pressed = false;
    // Reset at once, since the easing in LateUpdate() would otherwise resume from a half-pressed
    // scale.
    drawScale = 1.0f;
    ApplyTint();
}

void Button::LateUpdate()
{
    // Repeated every frame because the colour setters only store their value and a group above can
    // change without telling the button.
    ApplyTint();
    float target = pressed ? pressedScale : 1.0f;
    // At 60 frames a second the step is 0.5, so a press goes 1.0, 0.975, 0.9625 towards 0.95. The
    // cap at 1 keeps a long frame from overshooting.
    float step = std::min(1.0f, Time::UnscaledDeltaTime() * SCALE_SPEED);
    drawScale += (target - drawScale) * step;
    if (std::abs(drawScale - target) < 0.001f) drawScale = target;
}

void Button::ApplyTint() const
{
    Graphic* graphic = TargetGraphic();
    if (!graphic) return;
    if (!tintEnabled)
    {
        graphic->SetTint(Color::White());
        return;
    }
    // Being active and enabled is left out of this test, so OnDisable() leaves an otherwise usable
    // button in normalColor.
    bool usable = interactable && CanvasGroup::AllowsInteraction(GetGameObject());
    graphic->SetTint(!usable ? disabledColor : (pressed ? pressedColor : normalColor));
}

} // namespace Orchardine::Platform
