#pragma once

#include "modules/currency/CurrencyType.h"
#include "modules/power_ups/PUSave.h"
#include "modules/power_ups/PUType.h"
#include "platform/core/Color.h"
#include "platform/core/ObjectTemplate.h"
#include "platform/render/Sprite.h"

#include <memory>
#include <string>

namespace Orchardine
{

class AssetReader;

// The authored settings of one power-up: what its button shows, how many a new player owns, from
// which level it is unlocked and how more are obtained. The game derives one class per power-up
// (through PUCustomSettings) for the fields of its own effect. The record of the amount owned is
// attached at start-up.
class PUSettings
{
public:
    // How more of a power-up are obtained.
    enum class PurchaseType
    {
        Currency = 0,      // bought with `price` of `currencyType`
        RewardedVideo = 1, // granted for a watched video
    };

    // A clip that replaces the controller's activation sound while enabled.
    struct CustomAudioClip
    {
        bool enabled = false;
        std::string clip; // a clip name
    };

    virtual ~PUSettings() = default;

    // Authored
    PUType type = PUType::Undo;
    std::string icon; // a sprite name
    // The object holding the power-up's PUBehavior, made once at start-up (the game supplies it).
    Platform::ObjectTemplate behaviorTemplate;
    CustomAudioClip customAudioClip;
    int defaultAmount = 0;
    std::string description;
    int requiredLevel = 1; // the first level number (1-based) with the button unlocked
    bool visualiseActiveState = true;
    Platform::Color backgroundColor = Platform::Color::White();
    PurchaseType purchaseOption = PurchaseType::Currency;
    CurrencyType currencyType = CurrencyType::Coins;
    int price = 0;
    int purchaseAmount = 1;
    std::string floatingMessage; // empty: no message after a use

    // Called once at start-up, after the record is attached.
    virtual void Init() {}
    // Reads the fields of the derived class; the common ones are read already.
    virtual void ReadCustomFields(const AssetReader& /*in*/) {}

    // Fetches the record "powerUp_" + the type's name (a record of its own without a save store) and
    // gives a record that was never set the default amount.
    void InitialiseSave();
    static std::string SaveKey(PUType type) { return "powerUp_" + ToString(type); }

    PUSave& Save() const { return *save; }
    int Amount() const { return save ? save->Amount : 0; }
    bool IsUnlocked() const { return save && save->IsUnlocked; }
    void SetIsUnlocked(bool value);
    Platform::SpritePtr Icon() const;

private:
    std::shared_ptr<PUSave> save;
};

// Reads the fields every power-up has.
void ReadAsset(const AssetReader& in, PUSettings& out);

} // namespace Orchardine
