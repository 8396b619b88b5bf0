#pragma once

#include <string>

namespace Orchardine
{

class GameLoading;

// The loading screen's pictures: bar, percentage, message, retry button.
class ILoadingGraphics
{
public:
    virtual ~ILoadingGraphics() = default;
    virtual void Init(GameLoading& gameLoading) = 0;
    virtual void SetLoadingState(float progress, const std::string& message) = 0;
    virtual void ShowErrorMessage(const std::string& message) = 0;
    virtual void HideErrorMessage() = 0;
    virtual void OnLoadingFinished() = 0;
    // Seconds from OnLoadingFinished until the screen is gone (its fade-out).
    virtual float HideDuration() const { return 0.0f; }
};

} // namespace Orchardine
