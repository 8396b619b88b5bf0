#pragma once

#include "core/tween/TweenCase.h"
#include "core/ui/BaseOverlayPanel.h"
#include "core/ui/Gradient.h"

#include <glm/vec2.hpp>

namespace Orchardine
{
namespace Platform
{
class CanvasScaler;
class Image;
} // namespace Platform

// An overlay panel that wipes the screen with a gradient band: the band slides down from above the
// screen until its opaque part covers it, and on hiding slides on down and out below.
class SwapOverlayPanel : public BaseOverlayPanel
{
public:
    static constexpr int TEXTURE_HEIGHT = 100;

    // The band's picture; made as the first child "Gradient Band" when not set.
    Platform::WeakRef<Platform::Image> image;
    // The band's colours from its top (0) to its bottom (1).
    Gradient gradient;
    // The reference resolution comes from this scaler; the panel's own, then the interface's, when
    // not set.
    Platform::WeakRef<Platform::CanvasScaler> scaler;

    // Builds the band's picture and places it above the screen.
    void Init() override;
    void Clear() override;
    void Show(float duration, SimpleCallback onCompleted) override;
    void Hide(float duration, SimpleCallback onCompleted) override;

    // The band's size and its centred position, in reference units.
    glm::vec2 Size() const { return size; }
    glm::vec2 Center() const { return center; }
    glm::vec2 AboveScreen() const { return {0.0f, size.y}; }
    glm::vec2 BelowScreen() const { return {0.0f, -size.y}; }

    // The screen in reference units for a reference resolution and a screen of `pixelSize`.
    static glm::vec2 ScreenInReferenceUnits(glm::vec2 referenceResolution, glm::vec2 pixelSize);

private:
    // Sizes the band for the current screen.
    void Layout();
    void Slide(glm::vec2 from, glm::vec2 to, float duration, SimpleCallback onCompleted);

    glm::vec2 size{0.0f};
    glm::vec2 center{0.0f};
    TweenCase::Ptr tweenCase;
};

} // namespace Orchardine
