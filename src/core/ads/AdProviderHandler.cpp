/*
 * Starts a provider and spaces out the retries of its failed loads; a finished start is
 * remembered, so later calls answer at once without starting it again.
 */
#include "core/ads/AdProviderHandler.h"

#include "core/ads/AdsManager.h"
#include "core/tween/Tween.h"
#include "platform/core/Log.h"

#include <cmath>

namespace Orchardine
{
using Platform::Log;

void AdProviderHandler::InitAsync(SimpleBoolCallback onCompleted)
{
    if (isInitialized)
    {
        onCompleted(true);
        return;
    }
    InitProviderAsync(
        [this, onCompleted = std::move(onCompleted)](bool started)
        {
            if (started)
            {
                // Set before the report, so that subscribers already see IsInitialized answer
                // true; a failed start leaves it false and a later call tries again.
                isInitialized = true;
                AdsManager::OnProviderInitialized(ProviderName());
                Log::Info("[AdsManager]: " + ProviderName() + " is initialized!");
            }
            onCompleted(started);
        });
}

void AdProviderHandler::HandleAdLoadFailure(AdType adType, const std::string& error, int& retryAttempt,
                                            SimpleCallback retryAction)
{
    Log::Error(std::string("[AdsManager]: ") + ToString(adType) + " failed to load with error: " + error);
    ++retryAttempt;
    if (retryAttempt <= MAX_RETRY_ATTEMPTS)
    {
        // From a counter of 1, successive failures wait 4, 8, 16 and 32 seconds; the fifth makes
        // it 6 and gives up.
        Tween::DelayedCall(static_cast<float>(std::pow(2.0, retryAttempt)), std::move(retryAction), true);
        return;
    }
    Log::Error(std::string("[AdsManager]: ") + ToString(adType) + " failed after " +
               std::to_string(MAX_RETRY_ATTEMPTS) + " retries.");
}

} // namespace Orchardine
