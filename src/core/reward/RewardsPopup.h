#pragma once

#include "core/reward/IRewardsPopup.h"

namespace Orchardine
{

// The registered rewards pop-up, which holders ask to show what they granted. The last registered
// pop-up wins.
class RewardsPopup
{
public:
    static void Register(IRewardsPopup* popup);
    // Forgets `popup` when it is the registered one (a page going away).
    static void Unregister(IRewardsPopup* popup);
    static IRewardsPopup* Instance() { return instance; }

    // False for an empty list, and with a warning when no pop-up is registered.
    static bool Display(const RewardPreviewList& previews, SimpleCallback closeCallback);

private:
    static inline IRewardsPopup* instance = nullptr;
};

} // namespace Orchardine
