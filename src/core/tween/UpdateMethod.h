#pragma once

namespace Orchardine
{

// The update phase whose holder runs a tween.
enum class UpdateMethod
{
    Frame = 0,     // once per frame
    FixedStep = 1, // once per physics step
    LateFrame = 2  // once per frame, after all frame updates
};

inline constexpr int UPDATE_METHODS_COUNT = 3;

inline const char* ToString(UpdateMethod method)
{
    switch (method)
    {
    case UpdateMethod::Frame:
        return "Frame";
    case UpdateMethod::FixedStep:
        return "FixedStep";
    case UpdateMethod::LateFrame:
        return "LateFrame";
    }
    return "Unknown";
}

} // namespace Orchardine
