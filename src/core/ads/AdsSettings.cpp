/*
 * Turns the advertising JSON into an AdsSettings with its list of network records. The settings
 * reader fills the fields, then hands the list to the record reader, which picks one function by
 * the text under "provider" and lets it fill a new record from the same object. Checks of
 * durations and links come last, on the finished values. Problems leave as an AssetError thrown
 * through AssetReader, so a failed read can leave the target partly filled.
 */
#include "core/ads/AdsSettings.h"

#include "core/ads/AdDummyContainer.h"
#include "core/ads/AdMobContainer.h"
#include "core/ads/ApplovinContainer.h"
#include "core/ads/LevelPlayContainer.h"
#include "core/assets/AssetReader.h"

namespace Orchardine
{

// The pointer belongs to the settings and lasts until its record is removed; adding records does
// not move it, since the list holds pointers. Matching minds case, so "applovin" does not find
// "Applovin", and null entries are skipped.
const AdsProviderContainer* AdsSettings::GetContainer(const std::string& providerName) const
{
    for (const auto& container : providerContainers)
        if (container && container->ProviderName() == providerName) return container.get();
    return nullptr;
}

// Takes ownership and appends, so when two records share a name the earlier one keeps answering
// GetContainer.
void AdsSettings::AddContainer(std::unique_ptr<AdsProviderContainer> container)
{
    providerContainers.push_back(std::move(container));
}

void ReadAsset(const AssetReader& in, PlatformAdId& out)
{
    // Each current value is passed as its own fallback, so a store left out of the JSON keeps what
    // the field held.
    in.ExpectObject();
    in.Field("android", out.android, out.android);
    in.Field("ios", out.ios, out.ios);
}

namespace
{
void ReadBannerPosition(const AssetReader& in, BannerPosition& out)
{
    // Has is asked first because Member throws on a missing key; a record without the key keeps
    // its own default.
    if (in.Has("bannerPosition"))
        in.Member("bannerPosition")
            .ReadEnum(out, {{"Bottom", BannerPosition::Bottom}, {"Top", BannerPosition::Top}});
}

// The three unit identifiers every network record has.
template <class Record> void ReadUnitIds(const AssetReader& in, Record& out)
{
    in.Field("bannerId", out.bannerId, out.bannerId);
    in.Field("interstitialId", out.interstitialId, out.interstitialId);
    in.Field("rewardedVideoId", out.rewardedVideoId, out.rewardedVideoId);
}

std::unique_ptr<AdsProviderContainer> ReadDummy(const AssetReader& in)
{
    auto record = std::make_unique<AdDummyContainer>();
    ReadBannerPosition(in, record->bannerPosition);
    return record;
}

std::unique_ptr<AdsProviderContainer> ReadAdMob(const AssetReader& in)
{
    using Placement = AdMobContainer::BannerPlacementType;
    auto record = std::make_unique<AdMobContainer>();
    in.Field("appId", record->appId, record->appId);
    ReadUnitIds(in, *record);
    in.Field("appOpenId", record->appOpenId, record->appOpenId);
    in.Field("useAppOpenAd", record->useAppOpenAd, record->useAppOpenAd);
    in.Field("appOpenAdExpirationHoursTime", record->appOpenAdExpirationHoursTime,
             record->appOpenAdExpirationHoursTime);
    if (in.Has("bannerType"))
        in.Member("bannerType")
            .ReadEnum(record->bannerType, {{"Banner", Placement::Banner},
                                           {"MediumRectangle", Placement::MediumRectangle},
                                           {"IABBanner", Placement::IABBanner},
                                           {"Leaderboard", Placement::Leaderboard}});
    ReadBannerPosition(in, record->bannerPosition);
    return record;
}

std::unique_ptr<AdsProviderContainer> ReadApplovin(const AssetReader& in)
{
    using Position = ApplovinContainer::BannerPositionAL;
    auto record = std::make_unique<ApplovinContainer>();
    ReadUnitIds(in, *record);
    // This network has its own nine-way position, so ReadBannerPosition, which knows just Bottom
    // and Top, cannot serve here.
    if (in.Has("bannerPosition"))
        in.Member("bannerPosition")
            .ReadEnum(record->bannerPosition, {{"TopLeft", Position::TopLeft},
                                               {"TopCenter", Position::TopCenter},
                                               {"TopRight", Position::TopRight},
                                               {"Centered", Position::Centered},
                                               {"CenterLeft", Position::CenterLeft},
                                               {"CenterRight", Position::CenterRight},
                                               {"BottomLeft", Position::BottomLeft},
                                               {"BottomCenter", Position::BottomCenter},
                                               {"BottomRight", Position::BottomRight}});
    in.Field("useAdaptiveBanner", record->useAdaptiveBanner, record->useAdaptiveBanner);
    in.Field("bannerBackgroundColor", record->bannerBackgroundColor, record->bannerBackgroundColor);
    return record;
}

std::unique_ptr<AdsProviderContainer> ReadLevelPlay(const AssetReader& in)
{
    using Placement = LevelPlayContainer::BannerPlacementType;
    auto record = std::make_unique<LevelPlayContainer>();
    in.Field("appKey", record->appKey, record->appKey);
    ReadUnitIds(in, *record);
    ReadBannerPosition(in, record->bannerPosition);
    if (in.Has("bannerType"))
        in.Member("bannerType")
            .ReadEnum(record->bannerType, {{"Banner", Placement::Banner},
                                           {"Large", Placement::Large},
                                           {"Rectangle", Placement::Rectangle},
                                           {"Leaderboard", Placement::Leaderboard}});
    return record;
}

void RequireNotNegative(const AssetReader& in, const char* key, float value)
{
    // Zero passes. Member cannot hit a missing key here: the defaults are 40, 40, 30 and 0, so a
    // negative value, say -1, must have come from the file. Going through Member puts the key into
    // the error's path.
    if (value < 0.0f) in.Member(key).Fail("a duration cannot be negative");
}

// A link the settings page opens in the browser: none, or a web address.
void RequireWebLink(const AssetReader& in, const char* key, const std::string& link)
{
    if (!link.empty() && link.rfind("https://", 0) != 0 && link.rfind("http://", 0) != 0)
        in.Member(key).Fail("a link is empty or an http:// or https:// address");
}
} // namespace

void ReadAsset(const AssetReader& in, std::unique_ptr<AdsProviderContainer>& out)
{
    using Reader = std::unique_ptr<AdsProviderContainer> (*)(const AssetReader&);
    // A new provider needs a row here, a reader function above and its name in the message below.
    static const std::pair<const char*, Reader> readers[] = {
        {AdDummyContainer::PROVIDER_NAME, ReadDummy},
        {AdMobContainer::PROVIDER_NAME, ReadAdMob},
        {ApplovinContainer::PROVIDER_NAME, ReadApplovin},
        {LevelPlayContainer::PROVIDER_NAME, ReadLevelPlay}};
    in.ExpectObject();
    // Member also notes "provider" as a known key of this reader, which the chosen function goes
    // on using for the fields beside it.
    AssetReader name = in.Member("provider");
    for (const auto& [provider, read] : readers)
        if (name.String() == provider)
        {
            out = read(in);
            return;
        }
    // Failing on the name's own reader makes the path end at the field, as in
    // "providerContainers[1].provider".
    name.Fail("unknown provider \"" + name.String() +
              "\" (known providers: Dummy, AdMob, Applovin, LevelPlay)");
}

void ReadAsset(const AssetReader& in, AdsSettings& out)
{
    in.ExpectObject();
    // Fallbacks come from a new object, not from the target, so reading into settings already in
    // use resets the fields the file leaves out.
    const AdsSettings defaults;
    in.Field("activeProvider", out.activeProvider, defaults.activeProvider);
    in.Field("debugMode", out.debugMode, defaults.debugMode);
    in.Field("testDevices", out.testDevices, defaults.testDevices);
    in.Field("loadAdsOnStart", out.loadAdsOnStart, defaults.loadAdsOnStart);
    in.Field("bannerEnabled", out.bannerEnabled, defaults.bannerEnabled);
    in.Field("interstitialEnabled", out.interstitialEnabled, defaults.interstitialEnabled);
    in.Field("rewardedVideoEnabled", out.rewardedVideoEnabled, defaults.rewardedVideoEnabled);
    in.Field("interstitialFirstStartDelay", out.interstitialFirstStartDelay,
             defaults.interstitialFirstStartDelay);
    in.Field("interstitialStartDelay", out.interstitialStartDelay, defaults.interstitialStartDelay);
    in.Field("interstitialShowingDelay", out.interstitialShowingDelay, defaults.interstitialShowingDelay);
    in.Field("loadingAdDuration", out.loadingAdDuration, defaults.loadingAdDuration);
    in.Field("loadingMessage", out.loadingMessage, defaults.loadingMessage);
    // Without this, a file with no list would keep the records of an earlier read.
    out.providerContainers.clear();
    if (in.Has("providerContainers")) in.Member("providerContainers").Read(out.providerContainers);
    in.Field("privacyLink", out.privacyLink, defaults.privacyLink);
    in.Field("termsOfUseLink", out.termsOfUseLink, defaults.termsOfUseLink);

    // If one of these checks throws, the target already holds the new values. AssetLoader's
    // TryLoad reads into a separate object first, so its caller's settings stay as they were.
    RequireNotNegative(in, "interstitialFirstStartDelay", out.interstitialFirstStartDelay);
    RequireNotNegative(in, "interstitialStartDelay", out.interstitialStartDelay);
    RequireNotNegative(in, "interstitialShowingDelay", out.interstitialShowingDelay);
    RequireNotNegative(in, "loadingAdDuration", out.loadingAdDuration);
    RequireWebLink(in, "privacyLink", out.privacyLink);
    RequireWebLink(in, "termsOfUseLink", out.termsOfUseLink);
}

} // namespace Orchardine
