#pragma once

#include "core/tween/TweenCase.h"
#include "core/ui/UIPage.h"
#include "platform/core/WeakRef.h"

namespace Orchardine
{
namespace Platform
{
class Button;
class Image;
class RectTransform;
class Text;
} // namespace Platform

class CurrencyUIPanelSimple;
class PUSettings;

// The pop-up (it pauses the game) that sells more of one power-up: its icon, description and the
// amount a purchase gives, with either a button that pays the price in coins or one that plays a
// rewarded video, as the power-up's purchase option says, and the player's balance.
class PUUIPurchasePanel : public UIPage
{
public:
    static constexpr const char* AMOUNT_FORMAT = "x{0}";
    static constexpr const char* VIDEO_EVENT_FORMAT = "PU{0}";

    // Authored
    Platform::WeakRef<Platform::RectTransform> safeAreaTransform;
    Platform::WeakRef<Platform::RectTransform> panelTransform; // the box that scales in and out
    Platform::WeakRef<Platform::Image> powerUpPurchasePreview;
    Platform::WeakRef<Platform::Text> powerUpPurchaseAmountText;
    Platform::WeakRef<Platform::Text> powerUpPurchaseDescriptionText;
    Platform::WeakRef<Platform::Text> powerUpPurchasePriceText;
    Platform::WeakRef<Platform::Image> powerUpPurchaseIcon; // the price's currency
    Platform::WeakRef<Platform::Button> smallCloseButton;
    Platform::WeakRef<Platform::Button> bigCloseButton;
    Platform::WeakRef<Platform::Button> purchaseButton;
    Platform::WeakRef<Platform::Button> purchaseRVButton;
    Platform::WeakRef<CurrencyUIPanelSimple> currencyPanel;

    // Opens the pop-up for the power-up (logged when the scene has none).
    static void Show(PUSettings& settings);

    bool IsPopup() const override { return true; }
    bool IsPausePopup() const override { return true; }
    void Init() override;
    void OnShow() override;
    void OnHide() override;

    PUSettings* Settings() const { return settings; }

private:
    void OnPurchaseClicked();
    void OnVideoClicked();
    void OnCloseClicked();

    // Scales the box to `scale` on the real-time clock (the pop-up pauses the game), then `onDone`.
    void ScalePanel(float scale, float time, Ease::Type easing, SimpleCallback onDone);

    PUSettings* settings = nullptr;
    TweenCase::Ptr panelTweenCase;
};

} // namespace Orchardine
