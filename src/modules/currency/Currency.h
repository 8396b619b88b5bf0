#pragma once

#include "core/runtime/AtomicEvent.h"
#include "core/save/GeneratedSaveKeyRegistration.h"
#include "core/save/ISaveObject.h"
#include "core/save/SaveField.h"
#include "modules/currency/CurrencyData.h"
#include "modules/currency/CurrencyRewardPreviewSettings.h"
#include "modules/currency/CurrencyType.h"
#include "platform/render/Sprite.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace Orchardine
{

class AssetReader;
class Currency;

// A listener of balance changes: the currency and the signed change of its balance.
using CurrencyCallback = std::function<void(Currency& currency, int difference)>;

// One entry of the currency database with its live balance, kept in its own save record
// ("currency:" and the type's number).
class Currency
{
public:
    // The persisted balance; -1 in a record that was never set.
    class Save : public ISaveObject
    {
    public:
        static constexpr const char* SaveTypeName = "Orchardine.Currency+Save";

        std::int32_t amount = -1;

        std::int32_t Amount() const { return amount; }
        void OnBeforeSave() override {}

        static constexpr auto Fields = SaveFieldList<Save>(Field("amount", &Save::amount));
    };

    // Settings of the currency's flight to its counter.
    struct FloatingCloudCase
    {
        bool addToCloud = false;
        float radius = 200.0f;
        std::string specialTemplate; // none: the currency's icon
        std::string appearAudioClip;
        std::string collectAudioClip;

        bool AddToCloud() const { return addToCloud; }
        float Radius() const { return radius; }
        const std::string& AppearAudioClip() const { return appearAudioClip; }
        const std::string& CollectAudioClip() const { return collectAudioClip; }
    };

    // Authored
    Orchardine::CurrencyType currencyType = Orchardine::CurrencyType::Coins;
    std::int32_t defaultAmount = 0;
    std::string icon; // sprite name
    CurrencyData data;
    FloatingCloudCase floatingCloud;
    std::optional<CurrencyRewardPreviewSettings> previewSettings;

    // Listeners of balance changes (main thread; subscription is safe from any thread).
    AtomicEvent<Currency&, int> OnCurrencyChanged;

    Orchardine::CurrencyType CurrencyType() const { return currencyType; }
    int DefaultAmount() const { return defaultAmount; }
    Platform::SpritePtr Icon() const;
    const CurrencyData& Data() const { return data; }
    const FloatingCloudCase& CurrencyCloud() const { return floatingCloud; }
    const CurrencyRewardPreviewSettings* PreviewSettings() const
    {
        return previewSettings ? &*previewSettings : nullptr;
    }
    // The record's balance, read and written without notice or save mark.
    int Amount() const { return save ? save->amount : 0; }
    void SetAmount(int value);
    std::string AmountFormatted() const;

    void Init();
    void SetSave(std::shared_ptr<Save> record) { save = std::move(record); }
    const std::shared_ptr<Save>& GetSave() const { return save; }
    void InvokeChangeEvent(int difference);
    void ClearListeners() { OnCurrencyChanged.Clear(); }

private:
    std::shared_ptr<Save> save;
};

ORCHARDINE_REGISTER_SAVE_TYPE(Currency::Save)

void ReadAsset(const AssetReader& in, Currency& out);
void ReadAsset(const AssetReader& in, Currency::FloatingCloudCase& out);

} // namespace Orchardine
