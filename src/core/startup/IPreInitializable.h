#pragma once

namespace Orchardine
{

// Run on the start-up object's components before any init module.
class IPreInitializable
{
public:
    virtual ~IPreInitializable() = default;
    virtual void PreInit() = 0;
};

} // namespace Orchardine
