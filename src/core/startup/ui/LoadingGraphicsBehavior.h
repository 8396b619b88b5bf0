#pragma once

#include "core/startup/ILoadingGraphics.h"
#include "platform/core/Component.h"
#include "platform/core/Routine.h"
#include "platform/core/WeakRef.h"

#include <glm/vec2.hpp>

#include <string>

namespace Orchardine
{
namespace Platform
{
class Button;
class Canvas;
class CanvasGroup;
class CanvasScaler;
class Image;
class Text;
} // namespace Platform

// The loading screen's pictures: a background covering the screen, the bar with its percentage,
// the message under it and the retry button of a failed loading step. When start-up is done the
// screen fades out over FADE_DURATION seconds of real time and then tells GameLoading it is gone.
class LoadingGraphicsBehavior : public Platform::Component, public ILoadingGraphics
{
public:
    static constexpr float FADE_DURATION = 0.6f;
    static constexpr const char* DEFAULT_MESSAGE = "Loading..";

    // Authored references; any of them may be missing, and what is missing is not drawn.
    Platform::WeakRef<Platform::Canvas> canvas;
    Platform::WeakRef<Platform::CanvasGroup> canvasGroup;
    Platform::WeakRef<Platform::Image> backgroundImage;
    Platform::WeakRef<Platform::GameObject> loadingBar; // hidden while an error is shown
    Platform::WeakRef<Platform::Image> loadingBarFill;  // a filled image: its fill is the progress
    Platform::WeakRef<Platform::Text> percentageText;
    Platform::WeakRef<Platform::Text> loadingText;
    Platform::WeakRef<Platform::Button> retryButton;

    void Init(GameLoading& gameLoading) override;
    void SetLoadingState(float progress, const std::string& message) override;
    void ShowErrorMessage(const std::string& message) override;
    void HideErrorMessage() override;
    void OnLoadingFinished() override;
    float HideDuration() const override { return canvasGroup.Get() ? FADE_DURATION : 0.0f; }

    // "42%" for 0.42: progress × 100 without decimals.
    static std::string FormatPercentage(float progress);
    bool IsFadingOut() const { return fading; }

protected:
    void LateUpdate() override;

private:
    // Sizes the background to cover the canvas, keeping the picture's proportions.
    void CoverScreen();
    Platform::Routine FadeOut();

    Platform::WeakRef<GameLoading> loading;
    int retrySubscription = 0;
    glm::vec2 coveredCanvasSize{-1.0f};
    bool fading = false;
};

} // namespace Orchardine
