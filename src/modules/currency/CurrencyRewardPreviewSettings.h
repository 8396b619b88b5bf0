#pragma once

#include "core/reward/IRewardPreview.h"
#include "modules/currency/CurrencyAmount.h"
#include "platform/render/Sprite.h"

#include <memory>
#include <string>
#include <vector>

namespace Orchardine
{

class AssetReader;
class Currency;

// How grants of one currency are previewed: a picture that may grow with the amount (a coin, a
// pile, a chest).
class CurrencyRewardPreviewSettings
{
public:
    static constexpr int DEFAULT_SORING_ORDER = 10;

    // A picture for amounts below `maxAmount`; kept in ascending `maxAmount` order.
    struct PreviewOverride
    {
        std::int32_t maxAmount = 0;
        std::string sprite;
    };

    // A preview of this currency: its picture and formatted amount, sorting order 10.
    class Preview : public IRewardPreview
    {
    public:
        Preview(Platform::SpritePtr icon, std::string text) : icon(std::move(icon)), text(std::move(text)) {}
        Platform::SpritePtr Icon() const override { return icon; }
        std::string Text() const override { return text; }
        int SortingOrder() const override { return DEFAULT_SORING_ORDER; }
        const Platform::ObjectTemplate* GetCustomUITemplate() const override { return nullptr; }

    private:
        Platform::SpritePtr icon;
        std::string text;
    };

    // Authored
    std::string previewSprite; // empty: the currency's icon
    std::vector<PreviewOverride> overrides;

    // Keeps the currency and picks the default picture.
    void Init(Currency& owner);
    std::shared_ptr<const IRewardPreview> GetPreview(const CurrencyAmount& currencyAmount) const;
    // The default picture without overrides; else the first override whose `maxAmount` is above
    // `amount`, or the last one when none is.
    Platform::SpritePtr GetOverrideSprite(int amount) const;

private:
    std::string defaultPreviewSprite;
    Currency* currency = nullptr;
};

void ReadAsset(const AssetReader& in, CurrencyRewardPreviewSettings& out);
void ReadAsset(const AssetReader& in, CurrencyRewardPreviewSettings::PreviewOverride& out);

} // namespace Orchardine
