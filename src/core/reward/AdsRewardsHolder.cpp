#include "core/reward/AdsRewardsHolder.h"

#include "core/ads/AdsManager.h"
#include "core/audio/AudioController.h"
#include "core/haptic/Haptic.h"
#include "core/save/SaveController.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"

namespace Orchardine
{

void AdsRewardsHolder::OnEnable()
{
    if (firstEnableDone) return;
    firstEnableDone = true;
    InitializeComponents();
    save = SaveController::GetSaveObject<SimpleBoolSave>(SAVE_PREFIX + rewardID);
    if (!save) save = std::make_shared<SimpleBoolSave>(); // no store: this run only
    if (disableAfterPurchase && save->value)
    {
        GetGameObject().SetActive(false);
        return;
    }
    if (Platform::Button* button = adsButton.Get())
        button->OnClick().Subscribe([this] { OnAdsButtonClicked(); });
}

void AdsRewardsHolder::OnAdsButtonClicked()
{
    Haptic::Play(Haptic::HAPTIC_HARD);
    AudioController::PlaySound("button_sound");
    Platform::WeakRef<AdsRewardsHolder> self(this);
    AdsManager::ShowRewardBasedVideo(
        [self](bool watched)
        {
            if (AdsRewardsHolder* holder = self.Get()) holder->OnVideoWatched(watched);
        },
        analyticsEvent, true);
}

void AdsRewardsHolder::OnVideoWatched(bool watched)
{
    if (!watched || !rewardSet) return;
    rewardSet->ApplyReward();
    save->value = true;
    if (disableAfterPurchase) GetGameObject().SetActive(false);
    SaveController::MarkAsSaveIsRequired();
}

} // namespace Orchardine
