/*
 * Binds a balance label and icon to one currency and keeps the label current through the
 * currency's change event. Init looks the currency up, draws it and calls Activate, whose
 * registration ids pile up in a stack; Disable pops one and unsubscribes it. Each Activate that
 * registers therefore needs its own Disable, and OnDestroy drains what is left.
 */
#include "modules/currency/CurrencyUIPanelSimple.h"

#include "modules/currency/CurrencyController.h"
#include "modules/currency/CurrencyHelper.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace Orchardine
{

void CurrencyUIPanelSimple::Awake()
{
    rectTransformRef = GetComponent<Platform::RectTransform>();
    if (!isInitialized) Init();
}

void CurrencyUIPanelSimple::OnDestroy()
{
    // The callbacks capture this, so none may outlive the panel. Disable pops an id even when it
    // skips the unsubscribe, so the loop ends.
    while (!subscriptions.empty())
        Disable();
}

Platform::RectTransform* CurrencyUIPanelSimple::TextRectTransform() const
{
    Platform::Text* label = text.Get();
    return label ? label->GetComponent<Platform::RectTransform>() : nullptr;
}

void CurrencyUIPanelSimple::Init()
{
    if (isInitialized) return;
    currency = CurrencyController::GetCurrency(currencyType);
    if (Platform::Image* image = icon.Get(); image && currency) image->SetSprite(currency->Icon());
    isInitialized = true;
    Redraw();
    Activate();
}

void CurrencyUIPanelSimple::Init(CurrencyType type)
{
    if (isInitialized)
    {
        // Cleared so that the Init() call below doesn't return early. Disable has to run while
        // currency still points to the old one, whose event issued the id.
        isInitialized = false;
        Disable();
    }
    currencyType = type;
    Init();
}

void CurrencyUIPanelSimple::Activate()
{
    if (!updateOnChange || !currency) return;
    subscriptions.push_back(
        currency->OnCurrencyChanged.Subscribe([this](Orchardine::Currency& changed, int difference)
                                              { OnCurrencyAmountChanged(changed, difference); }));
}

void CurrencyUIPanelSimple::Disable()
{
    if (subscriptions.empty()) return;
    int subscription = subscriptions.back();
    subscriptions.pop_back();
    // After the controller unloaded, its currencies have no listeners left (and may be gone).
    if (currency && CurrencyController::IsInitialized())
        currency->OnCurrencyChanged.Unsubscribe(subscription);
}

void CurrencyUIPanelSimple::Redraw()
{
    // Without a currency the label keeps its text.
    if (currency) SetAmount(currency->Amount(), useFormattedAmount);
}

void CurrencyUIPanelSimple::SetAmount(int amount, bool format)
{
    if (Platform::Text* label = text.Get())
        label->SetText(format ? CurrencyHelper::Format(amount) : std::to_string(amount));
}

void CurrencyUIPanelSimple::OnCurrencyAmountChanged(Orchardine::Currency& changed, int /*amountDifference*/)
{
    SetAmount(changed.Amount(), useFormattedAmount);
}

} // namespace Orchardine
