#pragma once

#include "platform/core/Component.h"
#include "platform/core/WeakRef.h"

#include <glm/vec2.hpp>

namespace Orchardine::Platform
{

class Canvas;

// Scales a root canvas with the screen. With a reference resolution (rw, rh) and a screen (w, h),
// the scale factor is 2 ^ lerp(log2(w ÷ rw), log2(h ÷ rh), match): match 0 fits the width, 1 the
// height. Fitting to the screen (the default, the rule every canvas of the game follows) picks
// match 1 on screens wider than 9 : 16 (w ÷ h > 0.5625) and 0 otherwise, again after every resize
// of the window; a match set with SetMatchWidthOrHeight applies once fitting is switched off.
class CanvasScaler : public Component
{
public:
    enum class ScaleMode
    {
        ConstantPixelSize,
        ScaleWithScreenSize
    };

    static constexpr glm::vec2 DEFAULT_REFERENCE_RESOLUTION{1080.0f, 1920.0f};
    static constexpr float FIT_ASPECT_THRESHOLD = 0.5625f;

    ScaleMode GetScaleMode() const { return scaleMode; }
    void SetScaleMode(ScaleMode value) { scaleMode = value; }
    glm::vec2 ReferenceResolution() const { return referenceResolution; }
    void SetReferenceResolution(glm::vec2 value);
    // The match in use: the fitting rule's while fitting, else the one set.
    float MatchWidthOrHeight() const;
    void SetMatchWidthOrHeight(float value);
    bool FitsToScreen() const { return fitToScreen; }
    void SetFitToScreen(bool value) { fitToScreen = value; }
    // The scale of ConstantPixelSize.
    float ConstantScaleFactor() const { return constantScaleFactor; }
    void SetConstantScaleFactor(float value) { constantScaleFactor = value > 0 ? value : 1.0f; }

    // The match the fitting rule picks for a screen of that size.
    static float FittingMatch(glm::vec2 screenSize);
    // Pixels per canvas unit on a screen of that size; an empty screen keeps the last factor.
    float ComputeScaleFactor(glm::vec2 screenSize) const;
    // The scale factor for the current screen.
    float ScaleFactor() const;

protected:
    void Awake() override;

    ScaleMode scaleMode = ScaleMode::ScaleWithScreenSize;
    glm::vec2 referenceResolution = DEFAULT_REFERENCE_RESOLUTION;
    float matchWidthOrHeight = 0.0f;
    bool fitToScreen = true;
    float constantScaleFactor = 1.0f;

private:
    mutable float lastFactor = 1.0f;
    mutable glm::vec2 lastScreen{0.0f};
    mutable float lastMatch = -1.0f;
};

} // namespace Orchardine::Platform
