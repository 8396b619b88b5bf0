/*
 * Runs the panel that offers lives for a rewarded video or for currency. Show stores the caller's
 * callback and opens the page; the close button answers it with false, a watched video or a paid
 * refill with true. While enabled, the panel redraws from the LivesSystem status events. Showing
 * and hiding slide the panel and fade the background, and the page controller is notified at once
 * on show but only after the slide on hide.
 */
#include "modules/lives/UIAddLivesPanel.h"

#include "core/ads/AdsManager.h"
#include "core/audio/AudioController.h"
#include "core/tween/Ease.h"
#include "core/tween/GraphicTweenCases.h"
#include "core/tween/RectTransformTweenCases.h"
#include "core/ui/UIController.h"
#include "modules/currency/CurrencyController.h"
#include "modules/lives/LivesSystem.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace Orchardine
{
using namespace Platform;

namespace
{
void PlayButtonSound()
{
    AudioController::PlaySound("button_sound");
}
} // namespace

void UIAddLivesPanel::Show(SimpleBoolCallback onPanelClosed)
{
    // Without the page the caller still gets its answer, false, straight away, so a flow waiting
    // for it can go on.
    if (!Exists())
    {
        if (onPanelClosed) onPanelClosed(false);
        return;
    }
    UIController::GetPage<UIAddLivesPanel>()->panelClosed = std::move(onPanelClosed);
    UIController::ShowPage<UIAddLivesPanel>();
}

bool UIAddLivesPanel::Exists()
{
    return UIController::HasPage<UIAddLivesPanel>();
}

void UIAddLivesPanel::Init()
{
    // The authored colour and position are recorded before the first show or hide changes them;
    // they are the targets of the show animation.
    if (Image* background = backgroundImage.Get()) backColor = background->GetColor();
    if (RectTransform* rect = panel.Get()) showPos = rect->AnchoredPosition();
    if (Button* button = closeButton.Get()) button->OnClick().Subscribe([this] { OnCloseClicked(); });
    if (Button* button = rvButton.Get()) button->OnClick().Subscribe([this] { OnVideoClicked(); });
    if (Button* button = coinsButton.Get()) button->OnClick().Subscribe([this] { OnCoinsClicked(); });
    if (Image* icon = currencyImage.Get())
        if (Currency* currency = CurrencyController::GetCurrency(refillPrice.currencyType))
            icon->SetSprite(currency->Icon());
    if (Text* price = coinsRefillPriceText.Get()) price->SetText(std::to_string(refillPrice.amount));
    // The status is null until the lives system exists; the texts then wait for OnShow or the
    // first event.
    if (const LivesStatus* status = LivesSystem::Status()) Redraw(*status);
    panelClosed = nullptr;
}

void UIAddLivesPanel::OnEnable()
{
    // The token is kept because OnDisable needs it to remove this handler, which captures the
    // page.
    subscription =
        LivesSystem::StatusChanged.Subscribe([this](const LivesStatus& status) { Redraw(status); });
}

void UIAddLivesPanel::OnDisable()
{
    LivesSystem::StatusChanged.Unsubscribe(subscription);
}

void UIAddLivesPanel::Redraw(const LivesStatus& status)
{
    if (Text* count = livesAmountText.Get()) count->SetText(std::to_string(status.LivesCount()));
    // The choice follows the restoring timer and not the count, so the full label also appears
    // when infinite mode has switched the timer off.
    bool restoring = status.NewLifeTimerEnabled();
    if (GameObject* timer = timerObject.Get()) timer->SetActive(restoring);
    if (GameObject* full = fullObject.Get()) full->SetActive(!restoring);
    if (Text* time = timeText.Get(); time && restoring)
        time->SetText(LivesSystem::GetFormatedTime(status.NewLifeTime()));
}

void UIAddLivesPanel::OnShow()
{
    // Changes made while the panel was disabled were not heard, so the texts are brought up to
    // date first.
    if (const LivesStatus* status = LivesSystem::Status()) Redraw(*status);
    if (Image* background = backgroundImage.Get())
    {
        background->SetColor(Color::Clear());
        // A null tween means no animation will run, so the end colour is set directly; otherwise
        // the background would stay clear.
        if (!GraphicTweenCases::DOColor(*background, backColor, 0.3f, 0, true))
            background->SetColor(backColor);
    }
    if (RectTransform* rect = panel.Get())
    {
        rect->SetAnchoredPosition(hidePos);
        if (TweenCase::Ptr move = RectTransformTweenCases::DOAnchoredPosition(*rect, showPos, 0.3f, 0, true))
            move->SetEasing(Ease::Type::SineOut);
        else
            rect->SetAnchoredPosition(showPos);
    }
    NotifyOpened();
}

void UIAddLivesPanel::OnHide()
{
    if (Image* background = backgroundImage.Get())
        if (!GraphicTweenCases::DOColor(*background, Color::Clear(), 0.3f, 0, true))
            background->SetColor(Color::Clear());
    RectTransform* rect = panel.Get();
    TweenCase::Ptr move =
        rect ? RectTransformTweenCases::DOAnchoredPosition(*rect, hidePos, 0.3f, 0, true) : nullptr;
    // With no slide there is no completion to wait for, so the panel jumps to its hidden place and
    // the close is reported here.
    if (!move)
    {
        if (rect) rect->SetAnchoredPosition(hidePos);
        NotifyClosed();
        return;
    }
    // The page may be destroyed before the slide ends, so the completion holds a weak reference
    // and does nothing once it is gone.
    WeakRef<UIAddLivesPanel> self(this);
    move->SetEasing(Ease::Type::SineIn)
        ->OnComplete(
            [self]
            {
                if (UIAddLivesPanel* page = self.Get()) page->NotifyClosed();
            });
}

void UIAddLivesPanel::InvokePanelClosed(bool gained)
{
    // Taken out and cleared before the call, so it runs at most once, and a callback that opens
    // the panel again can store a new one without losing it.
    SimpleBoolCallback callback = std::move(panelClosed);
    panelClosed = nullptr;
    if (callback) callback(gained);
}

void UIAddLivesPanel::OnCloseClicked()
{
    UIController::HidePage(this);
    InvokePanelClosed(false);
    PlayButtonSound();
}

void UIAddLivesPanel::OnVideoClicked()
{
    // Disabled until the result arrives, so a second tap cannot request another video meanwhile;
    // OnVideoResult enables it again on either outcome.
    if (Button* button = rvButton.Get()) button->SetInteractable(false);
    WeakRef<UIAddLivesPanel> self(this);
    AdsManager::ShowRewardBasedVideo(
        [self](bool watched)
        {
            if (UIAddLivesPanel* page = self.Get()) page->OnVideoResult(watched);
        },
        VIDEO_EVENT, true);
    PlayButtonSound();
}

void UIAddLivesPanel::OnVideoResult(bool watched)
{
    if (watched)
    {
        LivesSystem::AddLife(1, true); // a watched video always gives its life, even above the capacity
        CloseWithLives();
    }
    else
        UIController::HidePage(this);
    if (Button* button = rvButton.Get()) button->SetInteractable(true);
}

void UIAddLivesPanel::OnCoinsClicked()
{
    PlayButtonSound();
    // Full lives have nothing to refill: nothing is spent and the panel stays.
    if (LivesSystem::IsFull() || !CurrencyController::HasAmount(refillPrice.currencyType, refillPrice.amount))
        return;
    // Spent only after both checks have passed. The price is fixed however many lives are lacking:
    // going from 4 to 5 costs as much as from 0 to 5.
    CurrencyController::Substract(refillPrice.currencyType, refillPrice.amount, REFILL_SINK);
    LivesSystem::RefillLifes();
    CloseWithLives();
}

void UIAddLivesPanel::CloseWithLives()
{
    UIController::HidePage(this);
    if (!lifeRecievedAudio.empty()) AudioController::PlaySound(lifeRecievedAudio);
    // The caller is answered right after the hide request, not from the end of the slide, so its
    // code may run while the panel is still moving out.
    InvokePanelClosed(true);
}

} // namespace Orchardine
