#pragma once

#include "core/reward/RewardView.h"
#include "modules/currency/CurrencyType.h"
#include "platform/core/WeakRef.h"

#include <functional>
#include <string>
#include <vector>

namespace Orchardine
{
namespace Platform
{
class Image;
class RectTransform;
class Text;
} // namespace Platform

// Shows a currency reward: each listed currency's icon and granted amount ("x25"); after the grant
// it may send coins flying from the holder to the balance display.
class CurrencyRewardView : public RewardView
{
public:
    struct CurrencyData
    {
        Orchardine::CurrencyType currencyType = Orchardine::CurrencyType::Coins;
        Platform::WeakRef<Platform::Image> currencyImage;
        Platform::WeakRef<Platform::Text> amountText;
        std::string textFormating = "x{0}";
        bool formatTheNumber = true;
    };

    // Starts a flight of currency elements (the currency cloud), when the game has one: the cloud's
    // name, the start and target rectangles and the number of elements.
    using CloudSpawner = std::function<void(const std::string& cloudName, Platform::RectTransform* from,
                                            Platform::RectTransform* to, int elementsAmount)>;
    static inline CloudSpawner cloudSpawner;

    // Authored
    std::vector<CurrencyData> currencies;
    bool spawnCurrencyCloud = false;
    Orchardine::CurrencyType currencyCloudType = Orchardine::CurrencyType::Coins;
    int cloudElementsAmount = 10;
    Platform::WeakRef<Platform::RectTransform> currencyCloudSpawnPoint;
    Platform::WeakRef<Platform::RectTransform> currencyCloudTargetPoint;

    void OnInitialized() override;
    void OnPurchased() override;
    // One entry per currency of the reward, with the initial format.
    void Populate(const Reward& reward) override;
};

} // namespace Orchardine
