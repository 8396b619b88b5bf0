/*
 * Draws the lives status and fades the widget. OnEnable subscribes to status changes and OnDisable
 * ends that, while Start decides whether the add button is usable at all. Redraw derives the sign,
 * count, time text, button and text placement from one status. Show and Hide share a single tween
 * through Fade.
 */
#include "modules/lives/LivesIndicator.h"

#include "core/audio/AudioController.h"
#include "core/tween/TweenExtensions.h"
#include "core/tween/UITweenCases.h"
#include "core/ui/UIController.h"
#include "modules/lives/LivesSystem.h"
#include "modules/lives/UIAddLivesPanel.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace Orchardine
{

void LivesIndicator::Awake()
{
    auto* group = GetComponent<Platform::CanvasGroup>();
    // Fade works on a canvas group, so one is added if the object has none.
    canvasGroup = group ? group : GetGameObject().AddComponent<Platform::CanvasGroup>();
    if (Platform::Text* text = durationText.Get())
        durationRectTransform = text->GetComponent<Platform::RectTransform>();
    addButonEnabled = false;
}

// The pages are registered by the time the scene's first frame starts.
void LivesIndicator::Start()
{
    Platform::Button* button = addButton.Get();
    // Without the page the button would have nothing to open; it is hidden, and Redraw leaves it
    // alone while addButonEnabled is false.
    if (UIController::HasPage<UIAddLivesPanel>() && button)
    {
        button->GetGameObject().SetActive(true);
        button->OnClick().Subscribe(
            []
            {
                UIAddLivesPanel::Show(nullptr);
                AudioController::PlaySound("button_sound");
            });
        addButonEnabled = true;
    }
    else if (button)
        button->GetGameObject().SetActive(false);
    // Drawn again because addButonEnabled, which steers the button and the text placement, may
    // just have changed.
    if (const LivesStatus* status = LivesSystem::Status()) Redraw(*status);
}

void LivesIndicator::OnEnable()
{
    subscription =
        LivesSystem::StatusChanged.Subscribe([this](const LivesStatus& status) { Redraw(status); });
    // Changes made while disabled were not heard, so the present status, if there is one, is drawn
    // at once.
    if (const LivesStatus* status = LivesSystem::Status()) Redraw(*status);
}

void LivesIndicator::OnDisable()
{
    LivesSystem::StatusChanged.Unsubscribe(subscription);
}

void LivesIndicator::Redraw(const LivesStatus& status)
{
    bool infinite = status.InfiniteMode();
    // Infinite mode wins over a running life timer, so its remaining time is shown and the add
    // button is hidden.
    bool restoring = !infinite && status.NewLifeTimerEnabled();
    if (Platform::Image* image = infinityImage.Get()) image->GetGameObject().SetActive(infinite);
    if (Platform::Text* count = livesCountText.Get())
    {
        count->GetGameObject().SetActive(!infinite);
        count->SetText(std::to_string(status.LivesCount()));
    }
    if (Platform::Text* duration = durationText.Get())
        duration->SetText(infinite    ? LivesSystem::GetFormatedTime(status.InfiniteModeTime())
                          : restoring ? LivesSystem::GetFormatedTime(status.NewLifeTime())
                                      : LivesSystem::TEXT_FULL);
    Platform::Button* button = addButton.Get();
    if (addButonEnabled && button) button->GetGameObject().SetActive(restoring);
    if (Platform::RectTransform* rect = durationRectTransform.Get())
    {
        // Reads the active flag set just above, so this has to follow SetActive.
        const TransformData& placement = addButonEnabled && button && button->GetGameObject().ActiveSelf()
                                             ? defaultTransformData
                                             : fullTransformData;
        rect->SetAnchoredPosition(placement.anchoredPosition);
        rect->SetSizeDelta(placement.sizeDelta);
    }
}

void LivesIndicator::Show()
{
    // Starts from 0 even if the widget is already visible; Hide fades from the alpha it finds.
    if (Platform::CanvasGroup* group = canvasGroup.Get()) group->SetAlpha(0.0f);
    Fade(1.0f);
}

void LivesIndicator::Hide()
{
    Fade(0.0f);
}

void LivesIndicator::Fade(float to)
{
    // Ends the earlier fade first, or Show and Hide in quick succession would both drive the same
    // alpha.
    TweenExtensions::KillActive(canvasGroupTweenCase);
    Platform::CanvasGroup* group = canvasGroup.Get();
    if (!group) return;
    canvasGroupTweenCase = UITweenCases::DOFade(*group, to, 0.3f, 0, true);
    // With no tween to run, the target alpha is set directly, so the end state is still reached.
    if (!canvasGroupTweenCase) group->SetAlpha(to);
}

} // namespace Orchardine
