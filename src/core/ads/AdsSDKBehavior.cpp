/*
 * Passes the consent and destruction events on to AdsManager, with itself as host.
 */
#include "core/ads/AdsSDKBehavior.h"

#include "core/ads/AdsManager.h"

namespace Orchardine
{

void AdsSDKBehavior::OnUserConsentReceived()
{
    AdsManager::Init(settings, this);
}

void AdsSDKBehavior::OnDestroy()
{
    AdsManager::Unload();
}

} // namespace Orchardine
