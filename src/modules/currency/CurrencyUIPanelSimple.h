#pragma once

#include "modules/currency/CurrencyType.h"
#include "platform/core/Component.h"
#include "platform/core/WeakRef.h"

#include <vector>

namespace Orchardine
{
namespace Platform
{
class Button;
class Image;
class RectTransform;
class Text;
} // namespace Platform

class Currency;

// A balance display (a screen's corner): the currency's icon and its amount, redrawn on every
// change while it listens (`updateOnChange`; screens switch listening with Activate and Disable).
class CurrencyUIPanelSimple : public Platform::Component
{
public:
    // Authored
    CurrencyType currencyType = CurrencyType::Coins;
    bool updateOnChange = true;
    bool useFormattedAmount = true;
    Platform::WeakRef<Platform::Text> text;
    Platform::WeakRef<Platform::Image> icon;
    Platform::WeakRef<Platform::Button> addButton; // optional, hooked by the owning screen

    Platform::Text* Text() const { return text.Get(); }
    Platform::Image* Icon() const { return icon.Get(); }
    Platform::Button* AddButton() const { return addButton.Get(); }
    Orchardine::Currency* Currency() const { return currency; }
    Platform::RectTransform* RectTransform() const { return rectTransformRef.Get(); }
    Platform::RectTransform* TextRectTransform() const;

    // Looks up the currency, shows its icon and balance and starts listening; once.
    void Init();
    // Switches to another currency.
    void Init(CurrencyType type);
    void Activate();
    // Stops one registration of the listener.
    void Disable();
    // Shows an arbitrary amount without touching the balance.
    void SetAmount(int amount, bool format);
    void Redraw();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void OnCurrencyAmountChanged(Orchardine::Currency& changed, int amountDifference);

    Orchardine::Currency* currency = nullptr;
    Platform::WeakRef<Platform::RectTransform> rectTransformRef;
    bool isInitialized = false;
    std::vector<int> subscriptions;
};

} // namespace Orchardine
