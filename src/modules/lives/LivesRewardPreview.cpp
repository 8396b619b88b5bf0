/*
 * Builds the single-entry preview list shared by the lives rewards; the member pointer lets each
 * reward pick its own template, and without LivesData the sprite is null and the template
 * default-constructed.
 */
#include "modules/lives/LivesRewardPreview.h"

#include "core/reward/RewardPreview.h"
#include "modules/lives/LivesSystem.h"

namespace Orchardine
{

RewardPreviewList LivesRewardPreview::Make(std::string text,
                                           Platform::ObjectTemplate LivesData::*customTemplate)
{
    const LivesData* data = LivesSystem::Data();
    return {std::make_shared<RewardPreview>(data ? data->RewardPreviewSprite() : nullptr, std::move(text),
                                            PREVIEW_SORTING_ORDER,
                                            data ? data->*customTemplate : Platform::ObjectTemplate())};
}

} // namespace Orchardine
