#pragma once

#include "core/runtime/Callbacks.h"

#include <string>

namespace Orchardine
{

// The advertising manager's facade. Until the manager is created (when the advertising kit hears
// the player's consent), every request warns that monetization is disabled and answers false.
class AdsManager
{
public:
    static bool IsInitialized() { return instance != nullptr; }
    static void TryToLoadFirstAds();
    // `onCompleted` hears whether an interstitial was shown.
    static void ShowInterstitial(SimpleBoolCallback onCompleted, const std::string& placement,
                                 bool ignoreConditions);
    // `onCompleted` hears whether the video was watched to the end (the reward is earned).
    static void ShowRewardBasedVideo(SimpleBoolCallback onCompleted, const std::string& placement,
                                     bool showErrorMessage);
    static void EnableBanner();
    static void DisableBanner();

private:
    static bool CheckInstance();
    static inline AdsManager* instance = nullptr;
};

} // namespace Orchardine
