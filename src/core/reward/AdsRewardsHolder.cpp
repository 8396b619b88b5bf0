/*
 * Hooks the ad button on the first enable and turns a fully watched video into a grant: the click
 * plays its feedback and requests the video, whose result decides whether the base class grants
 * the product.
 */
#include "core/reward/AdsRewardsHolder.h"

#include "core/ads/AdsManager.h"
#include "core/audio/AudioController.h"
#include "core/haptic/Haptic.h"
#include "platform/ui/Button.h"

namespace Orchardine
{

void AdsRewardsHolder::OnEnable()
{
    if (firstEnableDone) return;
    firstEnableDone = true;
    if (!InitializeProduct()) return;
    if (Platform::Button* button = adsButton.Get())
        button->OnClick().Subscribe([this] { OnAdsButtonClicked(); });
}

void AdsRewardsHolder::OnAdsButtonClicked()
{
    Haptic::Play(Haptic::HAPTIC_HARD);
    AudioController::PlaySound("button_sound");
    // The video's result can arrive after the holder is gone, so the callback holds a weak
    // reference.
    Platform::WeakRef<AdsRewardsHolder> self(this);
    AdsManager::ShowRewardBasedVideo(
        [self](bool watched)
        {
            if (AdsRewardsHolder* holder = self.Get(); holder && watched) holder->GrantProduct();
        },
        analyticsEvent, true);
}

} // namespace Orchardine
