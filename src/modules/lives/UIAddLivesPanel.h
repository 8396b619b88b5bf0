#pragma once

#include "core/runtime/Callbacks.h"
#include "core/ui/UIPage.h"
#include "modules/currency/CurrencyAmount.h"
#include "platform/core/Color.h"
#include "platform/core/WeakRef.h"

#include <glm/vec2.hpp>

#include <string>

namespace Orchardine
{
namespace Platform
{
class Button;
class GameObject;
class Image;
class RectTransform;
class Text;
} // namespace Platform

class LivesStatus;

// The add-lives pop-up (it pauses the game): one life for a rewarded video, or all lives back for
// coins. It shows the count and the time to the next life, or that the lives are full. Whoever
// opened it hears whether lives were gained.
class UIAddLivesPanel : public UIPage
{
public:
    static constexpr const char* VIDEO_EVENT = "RestoreLife";
    static constexpr const char* REFILL_SINK = "RefillLives";

    // Authored
    Platform::WeakRef<Platform::RectTransform> panel;
    glm::vec2 hidePos{0.0f, -2000.0f}; // the panel's off-screen anchored position
    Platform::WeakRef<Platform::Image> backgroundImage;
    Platform::WeakRef<Platform::Button> rvButton;
    Platform::WeakRef<Platform::Button> coinsButton;
    Platform::WeakRef<Platform::Button> closeButton;
    CurrencyAmount refillPrice;
    Platform::WeakRef<Platform::Image> currencyImage;
    Platform::WeakRef<Platform::Text> coinsRefillPriceText;
    Platform::WeakRef<Platform::GameObject> timerObject;
    Platform::WeakRef<Platform::GameObject> fullObject;
    Platform::WeakRef<Platform::Text> livesAmountText;
    Platform::WeakRef<Platform::Text> timeText;
    std::string lifeRecievedAudio; // a clip name; none plays nothing

    // Opens the panel; `onPanelClosed` hears true when lives were gained. Without the panel in the
    // scene it hears false at once.
    static void Show(SimpleBoolCallback onPanelClosed);
    static bool Exists();

    bool IsPopup() const override { return true; }
    bool IsPausePopup() const override { return true; }
    void Init() override;
    void OnShow() override;
    void OnHide() override;

    void Redraw(const LivesStatus& status);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnCloseClicked();
    void OnVideoClicked();
    void OnVideoResult(bool watched);
    void OnCoinsClicked();
    // Hides the page and tells the opener that lives were gained.
    void CloseWithLives();
    void InvokePanelClosed(bool gained);

    glm::vec2 showPos{0.0f};
    Platform::Color backColor = Platform::Color::Black();
    SimpleBoolCallback panelClosed;
    int subscription = 0;
};

} // namespace Orchardine
