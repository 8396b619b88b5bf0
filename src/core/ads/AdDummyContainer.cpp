#include "core/ads/AdDummyContainer.h"

#include "core/ads/AdDummyHandler.h"

namespace Orchardine
{

// Makes a new handler on each call and hands its ownership to the caller.
std::unique_ptr<AdProviderHandler> AdDummyContainer::CreateHandler() const
{
    return std::make_unique<AdDummyHandler>();
}

} // namespace Orchardine
