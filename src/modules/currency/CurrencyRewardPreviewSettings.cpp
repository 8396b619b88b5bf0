/*
 * Turns an amount of one currency into a reward preview, a sprite plus formatted text. ReadAsset
 * loads the sprite names and rejects overrides that are out of order, Init settles the fallback
 * sprite, and GetPreview builds a new preview on each call. Init has to come before GetPreview,
 * since the fallback name stays empty until then.
 */
#include "modules/currency/CurrencyRewardPreviewSettings.h"

#include "core/assets/AssetReader.h"
#include "modules/currency/Currency.h"
#include "modules/currency/CurrencyHelper.h"
#include "platform/render/SpriteRegistry.h"

namespace Orchardine
{

void CurrencyRewardPreviewSettings::Init(Currency& owner)
{
    currency = &owner;
    defaultPreviewSprite = previewSprite.empty() ? owner.icon : previewSprite;
}

std::shared_ptr<const IRewardPreview>
CurrencyRewardPreviewSettings::GetPreview(const CurrencyAmount& currencyAmount) const
{
    return std::make_shared<Preview>(GetOverrideSprite(currencyAmount.amount),
                                     CurrencyHelper::Format(currencyAmount.amount));
}

Platform::SpritePtr CurrencyRewardPreviewSettings::GetOverrideSprite(int amount) const
{
    if (overrides.empty()) return Platform::SpriteRegistry::Find(defaultPreviewSprite);
    // The bound is exclusive and the ascending order makes the first match the right one: with
    // bounds 10 and 50, amount 9 takes the first sprite, 10 the second, and 50 or 200 falls
    // through to the last.
    for (const PreviewOverride& entry : overrides)
        if (entry.maxAmount > amount) return Platform::SpriteRegistry::Find(entry.sprite);
    return Platform::SpriteRegistry::Find(overrides.back().sprite);
}

void ReadAsset(const AssetReader& in, CurrencyRewardPreviewSettings::PreviewOverride& out)
{
    in.ExpectObject();
    in.Field("maxAmount", out.maxAmount);
    in.Field("sprite", out.sprite);
}

void ReadAsset(const AssetReader& in, CurrencyRewardPreviewSettings& out)
{
    in.ExpectObject();
    in.Field("previewSprite", out.previewSprite, std::string());
    in.Field("overrides", out.overrides, std::vector<CurrencyRewardPreviewSettings::PreviewOverride>{});
    // Compares neighbours from index 1, so an empty or single list passes, as do equal bounds.
    for (std::size_t i = 1; i < out.overrides.size(); ++i)
        if (out.overrides[i].maxAmount < out.overrides[i - 1].maxAmount)
            in.Member("overrides")
                .Element(i)
                .Member("maxAmount")
                .Fail("overrides go in ascending maxAmount order");
}

} // namespace Orchardine
