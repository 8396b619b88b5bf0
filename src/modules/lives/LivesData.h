#pragma once

#include "platform/core/ObjectTemplate.h"
#include "platform/render/Sprite.h"

#include <cstdint>
#include <string>

namespace Orchardine
{

class AssetReader;

// The lives tuning asset (assets/lives/LivesData.json).
class LivesData
{
public:
    // The capacity of a player who has none stored yet.
    std::int32_t maxLivesCount = 5;
    // Seconds to restore one life (at least 1).
    std::int32_t oneLifeRestorationDuration = 1200;
    // The icon of every lives reward preview (a sprite name).
    std::string rewardPreviewSprite;
    // Custom preview elements of the three lives rewards; none means the pop-up's default element.
    Platform::ObjectTemplate rewardPreviewTemplate;
    Platform::ObjectTemplate rewardMaxLivesPreviewTemplate;
    Platform::ObjectTemplate rewardInfiniteModePreviewTemplate;

    int MaxLivesCount() const { return maxLivesCount; }
    int OneLifeRestorationDuration() const { return oneLifeRestorationDuration; }
    Platform::SpritePtr RewardPreviewSprite() const;
    const Platform::ObjectTemplate& RewardPreviewTemplate() const { return rewardPreviewTemplate; }
    const Platform::ObjectTemplate& RewardMaxLivesPreviewTemplate() const
    {
        return rewardMaxLivesPreviewTemplate;
    }
    const Platform::ObjectTemplate& RewardInfiniteModePreviewTemplate() const
    {
        return rewardInfiniteModePreviewTemplate;
    }

    static constexpr const char* ASSET_PATH = "lives/LivesData.json";
};

void ReadAsset(const AssetReader& in, LivesData& out);

} // namespace Orchardine
