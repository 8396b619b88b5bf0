#pragma once

namespace Orchardine
{

// An easing curve: maps the progress p (0 at start, 1 at the end) to the eased progress.
class IEasingFunction
{
public:
    virtual ~IEasingFunction() = default;
    virtual float Interpolate(float p) const = 0;
};

} // namespace Orchardine
