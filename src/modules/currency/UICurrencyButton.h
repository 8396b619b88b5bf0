#pragma once

#include "modules/currency/CurrencyAmount.h"
#include "modules/currency/CurrencyType.h"
#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/WeakRef.h"

#include <string>

namespace Orchardine
{
namespace Platform
{
class Button;
class CanvasGroup;
class Image;
class Text;
} // namespace Platform

class Currency;

// A button that buys something for a price: it shows the price with the currency's icon, turns
// disabled while the balance is short (redrawn on every balance change) and, when pressed with
// enough on the balance, takes the price and raises Purchased.
class UICurrencyButton : public Platform::Component
{
public:
    enum class DisableMode
    {
        Sprite = 0,
        Color = 1
    };

    // Authored
    CurrencyType currencyType = CurrencyType::Coins;
    DisableMode disableMode = DisableMode::Color;
    std::string activeButtonSprite;
    std::string disabledButtonSprite;
    Platform::Color activeButtonColor = Platform::Color::White();
    Platform::Color disabledButtonColor = Platform::Color::FromRgb(0xB0B0B0);
    Platform::WeakRef<Platform::Button> button;
    Platform::WeakRef<Platform::Image> buttonImage;
    Platform::WeakRef<Platform::Text> buttonText;
    Platform::WeakRef<Platform::Image> currencyImage;
    Platform::WeakRef<Platform::CanvasGroup> textAndIconCanvasGroup;
    std::string analyticsSink;

    // The price was taken.
    Platform::Event<> Purchased;

    void Init(int price, CurrencyType type);
    void Init(const CurrencyAmount& currencyAmount)
    {
        Init(currencyAmount.amount, currencyAmount.currencyType);
    }
    void Init(int price) { Init(price, currencyType); }

    int CurrentPrice() const { return currentPrice; }
    bool IsColorMode() const { return disableMode == DisableMode::Color; }
    bool IsSpriteMode() const { return disableMode == DisableMode::Sprite; }
    void UpdateVisuals();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void Subscribe();
    void Unsubscribe();
    void OnClick();

    int currentPrice = 0;
    Orchardine::Currency* currency = nullptr;
    bool isSubscribed = false;
    int subscription = 0;
    bool clickHooked = false;
};

} // namespace Orchardine
