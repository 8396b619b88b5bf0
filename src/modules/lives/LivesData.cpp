/*
 * Loads the lives tuning values and resolves the preview sprite by name. Numbers left out fall
 * back to 5 lives and 1200 seconds, and values below 1 are reported as failures against their own
 * member.
 */
#include "modules/lives/LivesData.h"

#include "core/assets/AssetReader.h"
#include "platform/render/SpriteRegistry.h"

namespace Orchardine
{

Platform::SpritePtr LivesData::RewardPreviewSprite() const
{
    return Platform::SpriteRegistry::Find(rewardPreviewSprite);
}

void ReadAsset(const AssetReader& in, LivesData& out)
{
    in.ExpectObject();
    in.Field("maxLivesCount", out.maxLivesCount, 5);
    if (out.maxLivesCount < 1) in.Member("maxLivesCount").Fail("a player holds at least one life");
    in.Field("oneLifeRestorationDuration", out.oneLifeRestorationDuration, 1200);
    if (out.oneLifeRestorationDuration < 1)
        in.Member("oneLifeRestorationDuration").Fail("a life takes at least one second to come back");
    in.Field("rewardPreviewSprite", out.rewardPreviewSprite, std::string());
}

} // namespace Orchardine
