#pragma once

namespace Orchardine
{

// A consent provider found under the SDK initializer.
class IConsentProvider
{
public:
    virtual ~IConsentProvider() = default;
};

} // namespace Orchardine
