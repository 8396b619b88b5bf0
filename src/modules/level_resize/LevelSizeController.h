#pragma once

#include "modules/level_resize/ScreenSize.h"
#include "platform/core/Component.h"

#include <optional>
#include <vector>

namespace Orchardine
{

// An authoring aid kept in the scene: screen-size presets and the choice of the one that suits the
// current screen. Level play applies none of the presets' values.
class LevelSizeController : public Platform::Component
{
public:
    std::vector<ScreenSize> screenSizes; // authored

    const std::vector<ScreenSize>& ScreenSizes() const { return screenSizes; }

    // The index of the preset that best matches the main camera's pixel size (the screen's without
    // a camera), or −1 without presets.
    int GetRecommendedScreenSizeIndex() const;
    // The same for a screen of `pixelWidth` × `pixelHeight`.
    int GetRecommendedScreenSizeIndex(float pixelWidth, float pixelHeight) const;
    // The recommended preset; none (with a warning) without presets.
    std::optional<ScreenSize> GetRecommendedScreenSize() const;
};

} // namespace Orchardine
