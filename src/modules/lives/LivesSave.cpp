/*
 * Pulls the live status into the record when a save is due; unlinked, the fields keep their last
 * values. MaxLivesCount and LifeLocked are not copied here, because LivesSystem writes them
 * directly.
 */
#include "modules/lives/LivesSave.h"

#include "modules/lives/LivesStatus.h"

namespace Orchardine
{

void LivesSave::Init(const LivesStatus* linked, TimeSpan span)
{
    status = linked;
    oneLifeSpan = span;
}

void LivesSave::OnBeforeSave()
{
    if (!status) return;
    LivesCount = status->LivesCount();
    InfiniteLives = status->InfiniteMode();
    InfiniteLivesDateBinary = TimeUtils::ToBinary(status->InfiniteModeDate());
    NewLifeDateBinary = TimeUtils::ToBinary(status->NewLifeTimerEnabled() ? status->NewLifeDate()
                                                                          : TimeUtils::Now() + oneLifeSpan);
}

} // namespace Orchardine
