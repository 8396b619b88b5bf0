/*
 * Runs a priced button: Init binds it to a currency and price, the currency's change event drives
 * UpdateVisuals, and OnClick takes the price and raises Purchased. One balance subscription at
 * most exists at a time, tracked by isSubscribed; it is dropped on disable and destroy and taken
 * up again on enable. Init may be called again to change the price or currency.
 */
#include "modules/currency/UICurrencyButton.h"

#include "core/audio/AudioController.h"
#include "core/haptic/Haptic.h"
#include "modules/currency/CurrencyController.h"
#include "modules/currency/CurrencyHelper.h"
#include "platform/render/SpriteRegistry.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace Orchardine
{

void UICurrencyButton::Init(int price, CurrencyType type)
{
    // Must run before currency is replaced, as the subscription id belongs to the old currency's
    // event.
    if (currency && type != currencyType) Unsubscribe();
    currencyType = type;
    currency = CurrencyController::GetCurrency(type);
    // Hooked once however often Init runs; a second hook would run OnClick twice for one press.
    if (Platform::Button* target = button.Get(); target && !clickHooked)
    {
        target->OnClick().Subscribe([this] { OnClick(); });
        clickHooked = true;
    }
    currentPrice = price;
    if (Platform::Image* image = currencyImage.Get(); image && currency) image->SetSprite(currency->Icon());
    if (Platform::Text* label = buttonText.Get()) label->SetText(CurrencyHelper::Format(price));
    Subscribe();
    UpdateVisuals();
}

void UICurrencyButton::OnEnable()
{
    if (currency) Subscribe();
}

void UICurrencyButton::OnDisable()
{
    Unsubscribe();
}

void UICurrencyButton::OnDestroy()
{
    Unsubscribe();
}

void UICurrencyButton::Subscribe()
{
    if (isSubscribed || !currency) return;
    subscription =
        currency->OnCurrencyChanged.Subscribe([this](Orchardine::Currency&, int) { UpdateVisuals(); });
    isSubscribed = true;
}

void UICurrencyButton::Unsubscribe()
{
    if (!isSubscribed) return;
    isSubscribed = false;
    // After the controller unloaded, its currencies have no listeners left (and may be gone).
    if (currency && CurrencyController::IsInitialized())
        currency->OnCurrencyChanged.Unsubscribe(subscription);
}

void UICurrencyButton::UpdateVisuals()
{
    // A balance equal to the price is enough; a missing currency counts as unaffordable.
    bool affordable = currency && currency->Amount() >= currentPrice;
    if (Platform::Button* target = button.Get()) target->SetInteractable(affordable);
    if (Platform::CanvasGroup* group = textAndIconCanvasGroup.Get())
        group->SetAlpha(affordable ? 1.0f : 0.6f);
    Platform::Image* image = buttonImage.Get();
    if (!image) return;
    // In sprite mode, a lookup that yields no sprite leaves the current one in place.
    if (IsColorMode())
        image->SetColor(affordable ? activeButtonColor : disabledButtonColor);
    else if (Platform::SpritePtr sprite =
                 Platform::SpriteRegistry::Find(affordable ? activeButtonSprite : disabledButtonSprite))
        image->SetSprite(sprite);
}

void UICurrencyButton::OnClick()
{
    Haptic::Play(Haptic::HAPTIC_HARD);
    AudioController::PlaySound("button_sound");
    // The balance is checked again at the press, after the haptic and sound, which play either
    // way. Purchased comes last, so its listeners run after the price was subtracted.
    if (!CurrencyController::HasAmount(currencyType, currentPrice)) return;
    CurrencyController::Substract(currencyType, currentPrice, analyticsSink);
    Purchased.Invoke();
}

} // namespace Orchardine
