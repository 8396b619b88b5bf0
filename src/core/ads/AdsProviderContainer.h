#pragma once

#include <memory>
#include <string>

namespace Orchardine
{

class AdProviderHandler;

// The settings record of one ad network, listed in AdsSettings. It names its provider and makes the
// provider's handler; a network whose kit this build lacks makes none.
class AdsProviderContainer
{
public:
    virtual ~AdsProviderContainer() = default;

    virtual std::string ProviderName() const = 0;
    // A new handler, or none.
    virtual std::unique_ptr<AdProviderHandler> CreateHandler() const = 0;
};

} // namespace Orchardine
