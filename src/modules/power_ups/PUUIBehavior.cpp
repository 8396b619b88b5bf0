/*
 * Draws one power-up button from its behavior and settings, and turns a press into a use, an
 * arming or the purchase page. Initialise binds the power-up and hides the button; Activate,
 * SetBlockState and OnLevelStarted then prepare it for a level. Redraw copies the current state
 * onto the objects and starts a per-frame routine that follows a running timer. The growing and
 * bouncing animations share one tween handle, so each kills the one before it.
 */
#include "modules/power_ups/PUUIBehavior.h"

#include "core/audio/AudioController.h"
#include "core/haptic/Haptic.h"
#include "core/runtime/TextFormat.h"
#include "core/tween/TransformTweenCases.h"
#include "modules/power_ups/PUBehavior.h"
#include "modules/power_ups/PUController.h"
#include "modules/power_ups/PUSettings.h"
#include "modules/power_ups/PUTimer.h"
#include "modules/power_ups/PUUIController.h"
#include "modules/power_ups/PUUIPurchasePanel.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace Orchardine
{
using namespace Platform;

namespace
{
// A reference that is unset or whose object is gone is passed over.
void Show(const WeakRef<GameObject>& object, bool shown)
{
    if (GameObject* target = object.Get()) target->SetActive(shown);
}
} // namespace

void PUUIBehavior::Awake()
{
    if (Button* pressed = button.Get())
        clickSubscription = pressed->OnClick().Subscribe([this] { OnButtonClicked(); });
}

void PUUIBehavior::OnDestroy()
{
    if (Button* pressed = button.Get()) pressed->OnClick().Unsubscribe(clickSubscription);
    // The bounce's completion writes to this component, so a running scale tween must not outlive
    // it.
    if (scaleTweenCase && scaleTweenCase->IsActive()) scaleTweenCase->Kill();
}

void PUUIBehavior::Initialise(PUBehavior& powerUp)
{
    behavior = &powerUp;
    settings = powerUp.Settings();
    ApplyVisuals();
    Redraw();
    isActive = false;
    GetGameObject().SetActive(false);
}

void PUUIBehavior::ApplyVisuals()
{
    if (!settings) return;
    if (Image* icon = iconImage.Get())
    {
        icon->SetSprite(settings->Icon());
        icon->SetColor(Color::White());
        // Kept as the undimmed colour: StartTimerDisplay applies its alpha to it and
        // StopTimerDisplay puts it back.
        iconColor = Color::White();
    }
    if (Image* background = backgroundImage.Get()) background->SetColor(settings->backgroundColor);
}

void PUUIBehavior::Activate()
{
    isActive = true;
    GetGameObject().SetActive(true);
    Transform& transform = GetTransform();
    // A scale tween still running would fight the new one over the same transform.
    if (scaleTweenCase && scaleTweenCase->IsActive()) scaleTweenCase->Kill();
    transform.SetLocalScale(glm::vec3(0.0f));
    scaleTweenCase =
        TransformTweenCases::DOScale(transform, 1.0f, PUUIController::BUTTON_APPEAR_TIME, 0, true);
    // Without a tween nothing would raise the scale from zero and the button would stay invisible,
    // so the end scale is set directly.
    if (scaleTweenCase)
        scaleTweenCase->SetEasing(Ease::Type::BackOut);
    else
        transform.SetLocalScale(glm::vec3(1.0f));
    Redraw();
}

void PUUIBehavior::Disable()
{
    isActive = false;
    GetGameObject().SetActive(false);
}

void PUUIBehavior::SetBlockState(int levelNumber)
{
    // With a required level of 5, level 4 is locked and shows "LEVEL 5", while level 5 itself is
    // open. A button without settings counts as unlocked.
    isLocked = settings && levelNumber < settings->requiredLevel;
    Show(lockStateObject, isLocked);
    if (Text* text = lockText.Get(); text && isLocked)
        text->SetText(TextFormat::Fill(LOCK_TEXT, {std::to_string(settings->requiredLevel)}));
    for (const WeakRef<GameObject>& element : defaultElementsObjects)
        Show(element, !isLocked);
}

void PUUIBehavior::OnLevelStarted(int /*levelNumber*/)
{
    // This ends the display only, not the timer: if the behavior still reports one, the next
    // Redraw starts the display again.
    StopTimerDisplay();
}

void PUUIBehavior::Redraw()
{
    if (!behavior || !settings) return;
    int amount = settings->Amount();
    Show(amountContainerObject, amount > 0);
    Show(amountPurchaseObject, amount <= 0);
    if (Text* text = amountText.Get(); text && amount > 0) text->SetText(std::to_string(amount));
    // Redraw can run many times during one countdown; the flag keeps it from starting a second
    // routine.
    if (behavior->GetTimer() && !isTimerActive) StartTimerDisplay();
    if (settings->visualiseActiveState) RedrawBusyVisuals(behavior->IsBusy());
    if (behavior->IsSelectable()) Show(selectedOutlineObject, behavior->IsSelected());
    // PUUIController::Update redraws while this mark is set, so leaving it set would redraw the
    // button every frame.
    behavior->SetIsDirty(false);
}

void PUUIBehavior::RedrawBusyVisuals(bool state)
{
    Show(busyStateVisualsObject, state);
}

void PUUIBehavior::StartTimerDisplay()
{
    PUTimer* timer = behavior ? behavior->GetTimer() : nullptr;
    if (!timer) return;
    isTimerActive = true;
    Show(timerObject, true);
    if (Image* fill = timerBackground.Get()) fill->SetFillAmount(1.0f);
    if (Text* text = timerText.Get()) text->SetText(timer->Seconds());
    if (Image* icon = iconImage.Get()) icon->SetColor(iconColor.WithAlpha(TIMER_ICON_ALPHA));
    timerRoutine = StartRoutine(TimerDisplay());
}

Routine PUUIBehavior::TimerDisplay()
{
    while (true)
    {
        // StartTimerDisplay has already drawn the first values, so the loop waits before drawing.
        // The timer is fetched anew each frame because the behavior may have dropped or replaced
        // it meanwhile.
        co_await NextFrame();
        PUTimer* timer = behavior ? behavior->GetTimer() : nullptr;
        // A State of 0.25 leaves three quarters of the fill. A missing timer gives 0, which ends
        // the loop like a finished one.
        float fill = timer ? 1.0f - timer->State() : 0.0f;
        if (!timer || !timer->IsActive() || fill <= 0.0f) break;
        if (Image* background = timerBackground.Get()) background->SetFillAmount(fill);
        if (Text* text = timerText.Get()) text->SetText(timer->Seconds());
        behavior->OnTimerTick();
    }
    // Cleared first, so that StopTimerDisplay does not try to stop the routine it is being called
    // from.
    timerRoutine = {};
    StopTimerDisplay();
}

void PUUIBehavior::StopTimerDisplay()
{
    if (timerRoutine.IsValid())
    {
        StopRoutine(timerRoutine);
        timerRoutine = {};
    }
    isTimerActive = false;
    Show(timerObject, false);
    if (Image* icon = iconImage.Get()) icon->SetColor(iconColor);
}

void PUUIBehavior::Bounce()
{
    // Grows to 1.15 in 0.08 seconds, then shrinks to 1 in another 0.08. The second tween takes
    // over scaleTweenCase, so a later press or OnDestroy can still kill it.
    Transform& transform = GetTransform();
    if (scaleTweenCase && scaleTweenCase->IsActive()) scaleTweenCase->Kill();
    WeakRef<GameObject> handle(&GetGameObject());
    scaleTweenCase = TransformTweenCases::DOScale(transform, BOUNCE_SCALE, BOUNCE_TIME, 0, true);
    if (!scaleTweenCase) return;
    scaleTweenCase->SetEasing(Ease::Type::SineOut)
        ->OnComplete(
            [this, handle]
            {
                // The object is checked before this component is touched, as the button may be
                // destroyed before the growth ends.
                if (GameObject* target = handle.Get())
                    if (auto back =
                            TransformTweenCases::DOScale(target->GetTransform(), 1.0f, BOUNCE_TIME, 0, true))
                        scaleTweenCase = back->SetEasing(Ease::Type::SineIn);
            });
}

void PUUIBehavior::OnButtonClicked()
{
    // A locked, unbound or busy button ignores the press entirely, without vibration or sound.
    if (isLocked || !behavior || !settings || behavior->IsBusy()) return;
    Haptic::Play(Haptic::HAPTIC_MEDIUM);
    if (settings->Amount() <= 0)
    {
        // An armed power-up is released before the purchase page opens.
        PUController::UnselectPowerUp();
        AudioController::PlaySound(BUTTON_SOUND);
        PUUIPurchasePanel::Show(*settings);
        return;
    }
    // Runs before the outcome is known, so it also runs when the controller then refuses the use.
    PUUIController::ActivateGame();
    // A selectable power-up is only armed by the press; the others take effect at once. Sound and
    // bounce follow only when the controller accepts.
    bool used = behavior->IsSelectable() ? PUController::SelectPowerUp(settings->type)
                                         : PUController::UsePowerUp(settings->type);
    if (!used) return;
    AudioController::PlaySound(BUTTON_SOUND, 1.0f, 1.0f);
    Bounce();
}

} // namespace Orchardine
