/*
 * Offers one power-up on a page and obtains it for currency or for a watched video. Show stores
 * the offer before it asks UIController to display the page, because OnShow fills the texts, icons
 * and buttons from it. Opening and closing both scale the panel through ScalePanel, and the page
 * reports itself closed only once the closing scale is over. A successful purchase or a watched
 * video hides the page again.
 */
#include "modules/power_ups/PUUIPurchasePanel.h"

#include "core/ads/AdsManager.h"
#include "core/audio/AudioController.h"
#include "core/runtime/TextFormat.h"
#include "core/tween/TransformTweenCases.h"
#include "core/tween/TweenExtensions.h"
#include "core/ui/SafeAreaAdapter.h"
#include "core/ui/UIController.h"
#include "modules/currency/CurrencyController.h"
#include "modules/currency/CurrencyUIPanelSimple.h"
#include "modules/power_ups/PUController.h"
#include "modules/power_ups/PUSettings.h"
#include "modules/power_ups/PUUIBehavior.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace Orchardine
{
using namespace Platform;

void PUUIPurchasePanel::Show(PUSettings& offered)
{
    auto* page = UIController::Instance() ? UIController::GetPage<PUUIPurchasePanel>() : nullptr;
    if (!page)
    {
        Log::Error("PUUIPurchasePanel is not found in the scene!");
        return;
    }
    // Only a pointer is kept, so the settings must outlive the page's use of them.
    page->settings = &offered;
    UIController::ShowPage(page);
}

void PUUIPurchasePanel::Init()
{
    // Each button is optional, and both close buttons lead to the same handler.
    if (Button* close = smallCloseButton.Get()) close->OnClick().Subscribe([this] { OnCloseClicked(); });
    if (Button* close = bigCloseButton.Get()) close->OnClick().Subscribe([this] { OnCloseClicked(); });
    if (Button* buy = purchaseButton.Get()) buy->OnClick().Subscribe([this] { OnPurchaseClicked(); });
    if (Button* video = purchaseRVButton.Get()) video->OnClick().Subscribe([this] { OnVideoClicked(); });
    SafeAreaAdapter::RegisterRectTransform(safeAreaTransform.Get());
}

void PUUIPurchasePanel::OnShow()
{
    if (!settings)
    {
        Log::Error("PUSettings is not set for PUUIPurchasePanel!");
        return;
    }
    if (CurrencyUIPanelSimple* balance = currencyPanel.Get()) balance->Init(settings->currencyType);
    if (Image* preview = powerUpPurchasePreview.Get()) preview->SetSprite(settings->Icon());
    if (Text* description = powerUpPurchaseDescriptionText.Get()) description->SetText(settings->description);
    if (Text* price = powerUpPurchasePriceText.Get()) price->SetText(std::to_string(settings->price));
    if (Text* amount = powerUpPurchaseAmountText.Get())
        amount->SetText(TextFormat::Fill(AMOUNT_FORMAT, {std::to_string(settings->purchaseAmount)}));
    // A currency the controller does not know leaves the icon as it was.
    if (Image* icon = powerUpPurchaseIcon.Get())
        if (Currency* currency = CurrencyController::GetCurrency(settings->currencyType))
            icon->SetSprite(currency->Icon());
    // Exactly one way to pay is offered: the currency button for Currency, the video button for
    // any other option.
    bool forCurrency = settings->purchaseOption == PUSettings::PurchaseType::Currency;
    if (Button* buy = purchaseButton.Get()) buy->GetGameObject().SetActive(forCurrency);
    if (Button* video = purchaseRVButton.Get())
    {
        video->GetGameObject().SetActive(!forCurrency);
        // OnVideoClicked turns the button off while a video runs, so each showing starts with it
        // usable.
        video->SetInteractable(true);
    }
    // Set to zero first, so the panel grows in even when an earlier closing was cut short.
    if (RectTransform* box = panelTransform.Get()) box->GetTransform().SetLocalScale(glm::vec3(0.0f));
    ScalePanel(1.0f, 0.3f, Ease::Type::BackOut, nullptr);
    NotifyOpened();
}

void PUUIPurchasePanel::OnHide()
{
    // The page may be destroyed during the 0.2 seconds of shrinking; the weak reference then skips
    // the notification.
    WeakRef<PUUIPurchasePanel> self(this);
    ScalePanel(0.0f, 0.2f, Ease::Type::CubicIn,
               [self]
               {
                   if (PUUIPurchasePanel* page = self.Get()) page->NotifyClosed();
               });
}

void PUUIPurchasePanel::ScalePanel(float scale, float time, Ease::Type easing, SimpleCallback onDone)
{
    // Opening during a closing, or the reverse, would otherwise leave two tweens scaling the same
    // panel.
    TweenExtensions::KillActive(panelTweenCase);
    RectTransform* box = panelTransform.Get();
    panelTweenCase = box ? TransformTweenCases::DOScale(box->GetTransform(), scale, time, 0, true) : nullptr;
    // With no panel or no tween the end state is applied at once. onDone must still be called, or
    // OnHide would never report the page as closed.
    if (!panelTweenCase)
    {
        if (box) box->GetTransform().SetLocalScale(glm::vec3(scale));
        if (onDone) onDone();
        return;
    }
    panelTweenCase->SetEasing(easing)->OnComplete(std::move(onDone));
}

void PUUIPurchasePanel::OnPurchaseClicked()
{
    AudioController::PlaySound(PUUIBehavior::BUTTON_SOUND);
    // A refused purchase leaves the page open with the same offer.
    if (settings && PUController::PurchasePowerUp(settings->type)) UIController::HidePage(this);
}

void PUUIPurchasePanel::OnVideoClicked()
{
    AudioController::PlaySound(PUUIBehavior::BUTTON_SOUND);
    if (!settings) return;
    if (Button* video = purchaseRVButton.Get()) video->SetInteractable(false); // one video at a time
    WeakRef<PUUIPurchasePanel> self(this);
    // Copied now, because by the time the video ends the page may be gone or hold another offer.
    PUType type = settings->type;
    int amount = settings->purchaseAmount;
    AdsManager::ShowRewardBasedVideo(
        [self, type, amount](bool watched)
        {
            // The page matters only for its own buttons and hiding; the reward below is granted
            // even when it no longer exists.
            PUUIPurchasePanel* page = self.Get();
            if (page)
                if (Button* video = page->purchaseRVButton.Get()) video->SetInteractable(true);
            // The button is enabled again before this test, so a video that was not watched
            // through can be tried once more.
            if (!watched) return;
            PUController::AddPowerUp(type, amount);
            // The player may have closed the page during the video, in which case there is nothing
            // left to hide.
            if (page && page->IsPageDisplayed()) UIController::HidePage(page);
        },
        TextFormat::Fill(VIDEO_EVENT_FORMAT, {ToString(type)}), true);
}

void PUUIPurchasePanel::OnCloseClicked()
{
    AudioController::PlaySound(PUUIBehavior::BUTTON_SOUND);
    UIController::HidePage(this);
}

} // namespace Orchardine
