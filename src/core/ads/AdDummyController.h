#pragma once

#include "platform/core/Component.h"
#include "platform/core/WeakRef.h"

#include <string>

namespace Orchardine
{
namespace Platform
{
class Button;
class GameObject;
class RectTransform;
} // namespace Platform

class AdsSettings;

// The test provider's screens on a canvas of its own, over everything: a banner along one edge, a
// full-screen interstitial with "CLOSE" and a full-screen rewarded video with "GET REWARD" and
// "CLOSE". The buttons act on the press, and report to AdsManager as a network would. While a
// full-screen ad is up it counts as an open popup, so the board beneath takes no taps, as under a
// network's own ad.
class AdDummyController : public Platform::Component
{
public:
    static constexpr const char* CANVAS_NAME = "[ADS DUMMY CANVAS]";
    static constexpr int SORTING_ORDER = 9999;
    static constexpr float BANNER_HEIGHT = 84.0f; // canvas units

    // Builds the canvas with every screen hidden and returns its controller.
    static AdDummyController* CreateObject();
    // The live test canvas's controller, or none.
    static AdDummyController* Current() { return current.Get(); }

    // Hooks the buttons, keeps the canvas across scene loads and places the banner on the edge
    // the settings' AdDummyContainer names (the bottom without one).
    void Init(const AdsSettings& settings, const std::string& providerName);

    void ShowBanner(bool shown);
    void ShowInterstitial();
    void ShowRewardedVideo();
    void CloseInterstitial();
    void CloseRewardedVideo();

    bool IsBannerShown() const;
    bool IsInterstitialShown() const;
    bool IsRewardedVideoShown() const;
    // The buttons a player presses on the shown screens: "GET REWARD" while the rewarded video is
    // shown; "CLOSE" of the rewarded video or of the interstitial, whichever is shown.
    Platform::Button* ShownRewardButton() const;
    Platform::Button* ShownCloseButton() const;

protected:
    void OnDestroy() override;

private:
    void SetScreenShown(const Platform::WeakRef<Platform::GameObject>& screen, bool shown);

    static inline Platform::WeakRef<AdDummyController> current;

    Platform::WeakRef<Platform::GameObject> bannerObject;
    Platform::WeakRef<Platform::GameObject> interstitialObject;
    Platform::WeakRef<Platform::Button> interstitialCloseButton;
    Platform::WeakRef<Platform::GameObject> rewardedVideoObject;
    Platform::WeakRef<Platform::Button> rewardedVideoCloseButton;
    Platform::WeakRef<Platform::Button> rewardedVideoRewardButton;
    Platform::WeakRef<Platform::RectTransform> bannerRectTransform;
    std::string providerName;
};

} // namespace Orchardine
