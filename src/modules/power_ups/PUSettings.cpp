/*
 * Reads a power-up's authored settings and ties them to its saved record. ReadAsset fills and
 * checks the common fields, then lets the derived class read its own. InitialiseSave comes later,
 * at start-up, and needs the type and default amount that were read.
 */
#include "modules/power_ups/PUSettings.h"

#include "core/assets/AssetReader.h"
#include "core/save/SaveController.h"
#include "platform/render/SpriteRegistry.h"

namespace Orchardine
{

void PUSettings::InitialiseSave()
{
    save = SaveController::GetSaveObject<PUSave>(SaveKey(type));
    if (!save) save = std::make_shared<PUSave>(); // without the store (which logs why) it lives here
    // Only the unset mark of -1 takes the default. With a default of 3 a new player gets 3, while
    // a player who spent them all has 0 saved and keeps 0.
    if (save->Amount == PUSave::UNSET_AMOUNT)
    {
        save->Amount = defaultAmount;
        SaveController::MarkAsSaveIsRequired();
    }
}

void PUSettings::SetIsUnlocked(bool value)
{
    // Before InitialiseSave there is no record, and the value is dropped.
    if (save) save->IsUnlocked = value;
}

Platform::SpritePtr PUSettings::Icon() const
{
    return Platform::SpriteRegistry::Find(icon);
}

void ReadAsset(const AssetReader& in, PUSettings& out)
{
    in.ExpectObject();
    in.Member("type").Read(out.type);
    in.Field("icon", out.icon);
    if (in.Has("customAudioClip"))
    {
        AssetReader clip = in.Member("customAudioClip");
        clip.ExpectObject();
        clip.Field("enabled", out.customAudioClip.enabled);
        clip.Field("clip", out.customAudioClip.clip, std::string());
        // PlayActivateSound does not fall back to the database's sound once a custom clip is
        // enabled, so an empty name here would replace that sound with nothing.
        if (out.customAudioClip.enabled && out.customAudioClip.clip.empty())
            clip.Member("clip").Fail("an enabled clip names a clip");
        clip.RejectUnknownFields();
    }
    in.Field("defaultAmount", out.defaultAmount, 0);
    // This also keeps out -1, which InitialiseSave would take for a record that was never set.
    if (out.defaultAmount < 0) in.Member("defaultAmount").Fail("an amount is not negative");
    in.Field("description", out.description, std::string());
    in.Field("requiredLevel", out.requiredLevel, 1);
    if (out.requiredLevel < 1) in.Member("requiredLevel").Fail("level numbers start at 1");
    in.Field("visualiseActiveState", out.visualiseActiveState, true);
    in.Field("backgroundColor", out.backgroundColor, Platform::Color::White());
    // ReadEnum is given no default, so the field is read only when present and otherwise keeps the
    // value it was constructed with.
    if (in.Has("purchaseOption"))
        in.Member("purchaseOption")
            .ReadEnum(out.purchaseOption, {{"Currency", PUSettings::PurchaseType::Currency},
                                           {"RewardedVideo", PUSettings::PurchaseType::RewardedVideo}});
    if (in.Has("currencyType"))
        in.Member("currencyType").ReadEnum(out.currencyType, {{"Coins", CurrencyType::Coins}});
    in.Field("price", out.price, 0);
    if (out.price < 0) in.Member("price").Fail("a price is not negative");
    in.Field("purchaseAmount", out.purchaseAmount, 1);
    // Zero would let PurchasePowerUp take the price and grant nothing.
    if (out.purchaseAmount < 1) in.Member("purchaseAmount").Fail("a purchase gives at least one");
    in.Field("floatingMessage", out.floatingMessage, std::string());
    // Called last, so an override can rely on the common fields being read and checked.
    out.ReadCustomFields(in);
}

} // namespace Orchardine
