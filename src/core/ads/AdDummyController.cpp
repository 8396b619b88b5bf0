/*
 * Builds the test ad screens once, hidden, and afterwards only switches them on and off.
 * CreateObject must come first and Init second, since Init hooks the buttons and moves the banner
 * that CreateObject made. A press first passes the ad's result to AdsManager, then closes the
 * screen, which also reports the closing. Both full-screen ads go through SetScreenShown, which
 * keeps the popup mark in UIController in step with them. Screens and buttons are held by weak
 * references, so each use checks that they still exist.
 */
#include "core/ads/AdDummyController.h"

#include "core/ads/AdDummyContainer.h"
#include "core/ads/AdsManager.h"
#include "core/ads/AdsSettings.h"
#include "core/ui/UIController.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace Orchardine
{
using namespace Platform;

namespace
{
constexpr Color BUTTON_COLOR{0.207f, 0.305f, 0.717f, 1.0f};
constexpr Color SCREEN_COLOR{0.211f, 0.211f, 0.321f, 1.0f};
constexpr glm::vec2 BUTTON_SIZE{600.0f, 200.0f};

// The pivot is the centre, so the position given is that of the rectangle's middle.
RectTransform* Node(Transform& parent, const std::string& name, glm::vec2 anchorMin, glm::vec2 anchorMax,
                    glm::vec2 position, glm::vec2 size)
{
    GameObject* node = GameObject::Create(name, &parent);
    auto* rect = node->AddComponent<RectTransform>();
    rect->SetAnchors(anchorMin, anchorMax);
    rect->SetPivot({0.5f, 0.5f});
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition(position);
    return rect;
}

void AddText(Transform& parent, const std::string& value, float fontSize)
{
    GameObject* object = GameObject::Create("Text", &parent);
    object->AddComponent<RectTransform>()->Stretch();
    auto* text = object->AddComponent<Text>();
    text->SetText(value);
    text->SetFontSize(fontSize);
    text->SetColor(Color::White());
    text->SetAlignment(TextAnchor::MiddleCenter);
    // The text covers its whole parent, so it must let the pointer through to the button or screen
    // image beneath.
    text->SetRaycastTarget(false);
}

// The distance runs from the parent's bottom edge to the button's centre. With a height of 200, a
// button at 360 spans 260 to 460 and one at 600 spans 500 to 700, which leaves a gap of 40 between
// them.
Button* AddButton(Transform& parent, const std::string& name, const std::string& label, float bottomDistance)
{
    RectTransform* rect = Node(parent, name, {0.5f, 0.0f}, {0.5f, 0.0f}, {0.0f, bottomDistance}, BUTTON_SIZE);
    rect->GetGameObject().AddComponent<Image>()->SetColor(BUTTON_COLOR);
    auto* button = rect->GetGameObject().AddComponent<Button>();
    AddText(rect->GetTransform(), label, 60.0f);
    return button;
}

// A hidden full-screen test screen with its title band 200 above the centre line.
GameObject* AddScreen(Transform& parent, const std::string& name, const std::string& title)
{
    GameObject* screen = GameObject::Create(name, &parent);
    screen->AddComponent<RectTransform>()->Stretch();
    screen->AddComponent<Image>()->SetColor(SCREEN_COLOR); // takes the pointer: nothing below gets it
    RectTransform* band =
        Node(screen->GetTransform(), "Title", {0.0f, 0.5f}, {1.0f, 0.5f}, {0.0f, 200.0f}, {0.0f, 100.0f});
    AddText(band->GetTransform(), title, 62.0f);
    screen->SetActive(false);
    return screen;
}

// Does nothing once the object has been destroyed.
void SetShown(const WeakRef<GameObject>& object, bool shown)
{
    if (GameObject* target = object.Get()) target->SetActive(shown);
}

// A destroyed object counts as not shown.
bool IsShown(const WeakRef<GameObject>& object)
{
    GameObject* target = object.Get();
    return target && target->ActiveSelf();
}
} // namespace

AdDummyController* AdDummyController::CreateObject()
{
    GameObject* root = GameObject::Create(CANVAS_NAME);
    root->AddComponent<RectTransform>()->Stretch();
    auto* canvas = root->AddComponent<Canvas>();
    canvas->SetOverrideSorting(true);
    canvas->SetSortingOrder(SORTING_ORDER);
    auto* scaler = root->AddComponent<CanvasScaler>();
    scaler->SetScaleMode(CanvasScaler::ScaleMode::ScaleWithScreenSize);
    scaler->SetReferenceResolution(CanvasScaler::DEFAULT_REFERENCE_RESOLUTION);
    scaler->SetFitToScreen(true);
    root->AddComponent<GraphicRaycaster>();
    // Added before the screens are built, so that its references can be filled in as they are
    // made.
    auto* controller = root->AddComponent<AdDummyController>();
    Transform& parent = root->GetTransform();

    RectTransform* banner =
        Node(parent, "Banner", {0.0f, 1.0f}, {1.0f, 1.0f}, {0.0f, 0.0f}, {0.0f, BANNER_HEIGHT});
    // Node set a centre pivot, which would put half of the banner's height beyond the screen's top
    // edge. A pivot on the banner's own top edge makes it hang inside.
    banner->SetPivot({0.5f, 1.0f});
    banner->GetGameObject().AddComponent<Image>()->SetColor(BUTTON_COLOR);
    AddText(banner->GetTransform(), "TEST BANNER", 30.0f);
    banner->GetGameObject().SetActive(false);
    controller->bannerObject = &banner->GetGameObject();

    GameObject* interstitial = AddScreen(parent, "Interstitial", "TEST INTERSTITIAL");
    controller->interstitialObject = interstitial;
    controller->interstitialCloseButton =
        AddButton(interstitial->GetTransform(), "Close Button", "CLOSE", 360.0f);

    GameObject* rewarded = AddScreen(parent, "Rewarded Video", "TEST REWARDED VIDEO");
    controller->rewardedVideoObject = rewarded;
    controller->rewardedVideoCloseButton =
        AddButton(rewarded->GetTransform(), "Close Button", "CLOSE", 360.0f);
    controller->rewardedVideoRewardButton =
        AddButton(rewarded->GetTransform(), "Get Reward Button", "GET REWARD", 600.0f);

    // Set last, when all the screens and buttons are in place. The newest canvas replaces an
    // earlier one here, and the weak reference does not keep it alive.
    current = controller;
    return controller;
}

// To be called once per controller, as each call subscribes to the buttons again. The handlers may
// capture this because the buttons sit on the controller's own canvas.
void AdDummyController::Init(const AdsSettings& settings, const std::string& name)
{
    providerName = name;
    if (GameObject* banner = bannerObject.Get()) bannerRectTransform = banner->GetComponent<RectTransform>();

    if (Button* button = interstitialCloseButton.Get())
        button->OnPress().Subscribe(
            [this]
            {
                // The result goes out while the screen is still up; the closing is reported after
                // it.
                AdsManager::ExecuteInterstitialCallback(true);
                CloseInterstitial();
            });
    if (Button* button = rewardedVideoCloseButton.Get())
        button->OnPress().Subscribe(
            [this]
            {
                // Closing with this button means no reward: false here, true from the reward
                // button below.
                AdsManager::ExecuteRewardVideoCallback(false);
                CloseRewardedVideo();
            });
    if (Button* button = rewardedVideoRewardButton.Get())
        button->OnPress().Subscribe(
            [this]
            {
                AdsManager::ExecuteRewardVideoCallback(true);
                CloseRewardedVideo();
            });

    // The controller sits on the canvas root, so this keeps all the screens along with it.
    GameObject::DontDestroyOnLoad(&GetGameObject());

    const AdDummyContainer* container = settings.GetContainer<AdDummyContainer>();
    if (RectTransform* banner = bannerRectTransform.Get())
    {
        // Pivot and both anchors take the same height, 1 for the top edge or 0 for the bottom, and
        // the offset is 0. The 84 units therefore lie just inside the chosen edge, across the full
        // width.
        bool top = container && container->bannerPosition == BannerPosition::Top;
        banner->SetPivot({0.5f, top ? 1.0f : 0.0f});
        banner->SetAnchors({0.0f, top ? 1.0f : 0.0f}, {1.0f, top ? 1.0f : 0.0f});
        banner->SetAnchoredPosition({0.0f, 0.0f});
    }
}

// Goes past SetScreenShown, so a banner does not count as a popup.
void AdDummyController::ShowBanner(bool shown)
{
    SetShown(bannerObject, shown);
}

// The mark is worked out from both screens after the change. If the interstitial closes while the
// rewarded video is still up, false || true keeps it set.
void AdDummyController::SetScreenShown(const WeakRef<GameObject>& screen, bool shown)
{
    SetShown(screen, shown);
    UIController::SetSystemPopupShown(*this, IsInterstitialShown() || IsRewardedVideoShown());
}

void AdDummyController::ShowInterstitial()
{
    SetScreenShown(interstitialObject, true);
}

void AdDummyController::ShowRewardedVideo()
{
    SetScreenShown(rewardedVideoObject, true);
}

// The screen is hidden and the popup mark updated before AdsManager hears of the closing, so code
// that reacts to the report finds the ad gone.
void AdDummyController::CloseInterstitial()
{
    SetScreenShown(interstitialObject, false);
    AdsManager::OnProviderAdClosed(providerName, AdType::Interstitial);
}

void AdDummyController::CloseRewardedVideo()
{
    SetScreenShown(rewardedVideoObject, false);
    AdsManager::OnProviderAdClosed(providerName, AdType::RewardedVideo);
}

// Destroying the canvas while an ad is up bypasses the Close methods, so the popup mark is taken
// back here.
void AdDummyController::OnDestroy()
{
    UIController::SetSystemPopupShown(*this, false);
}

bool AdDummyController::IsBannerShown() const
{
    return IsShown(bannerObject);
}

bool AdDummyController::IsInterstitialShown() const
{
    return IsShown(interstitialObject);
}

bool AdDummyController::IsRewardedVideoShown() const
{
    return IsShown(rewardedVideoObject);
}

// Null while the rewarded video is hidden or once the button is destroyed.
Button* AdDummyController::ShownRewardButton() const
{
    return IsRewardedVideoShown() ? rewardedVideoRewardButton.Get() : nullptr;
}

Button* AdDummyController::ShownCloseButton() const
{
    // With both screens up, the rewarded video's button is the one returned.
    if (IsRewardedVideoShown()) return rewardedVideoCloseButton.Get();
    if (IsInterstitialShown()) return interstitialCloseButton.Get();
    return nullptr;
}

} // namespace Orchardine
