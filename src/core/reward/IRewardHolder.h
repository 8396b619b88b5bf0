#pragma once

namespace Orchardine
{

// What a reward view may ask of the holder it sits in.
class IRewardHolder
{
public:
    virtual ~IRewardHolder() = default;
    virtual bool IsDirty() const = 0;
    // The holder re-checks on its next frame whether its rewards can still be granted.
    virtual void MarkAsDirty() = 0;
};

} // namespace Orchardine
