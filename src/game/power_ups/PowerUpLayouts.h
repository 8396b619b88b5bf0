#pragma once

namespace Orchardine
{
namespace Platform
{
class Transform;
}

class PUUIController;
class PUUIPurchasePanel;

// Builds the power-up panel and its purchase pop-up (in the canvas reference resolution
// 1080 x 1920). The buttons are named after their power-ups ("UndoButton", "ShuffleButton",
// "HintButton", "ExtraSlotButton"); the pop-up's buttons carry the names below.
class PowerUpLayouts
{
public:
    static constexpr const char* PANEL = "PowerUps";
    static constexpr const char* PURCHASE_COINS_BUTTON = "PurchaseCoinsButton";
    static constexpr const char* PURCHASE_VIDEO_BUTTON = "PurchaseVideoButton";
    static constexpr const char* PURCHASE_CLOSE_BUTTON = "PurchaseCloseButton";
    static constexpr const char* PURCHASE_BACKGROUND = "PurchaseBackground";

    // The row of buttons along the bottom of `parent` (the game screen's safe area), under the dock.
    static PUUIController* BuildPanel(Platform::Transform& parent);
    static PUUIPurchasePanel* BuildPurchasePanel(Platform::Transform& uiRoot);
};

} // namespace Orchardine
