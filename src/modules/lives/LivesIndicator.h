#pragma once

#include "core/tween/TweenCase.h"
#include "platform/core/Component.h"
#include "platform/core/WeakRef.h"

#include <glm/vec2.hpp>

namespace Orchardine
{
namespace Platform
{
class Button;
class CanvasGroup;
class Image;
class RectTransform;
class Text;
} // namespace Platform

class LivesStatus;

// The lives widget: the count (or the infinity sign in infinite mode), the time to the next life
// or "FULL!", and a button that opens the add-lives panel while a life is being restored.
class LivesIndicator : public Platform::Component
{
public:
    // A stored placement of the duration text (beside the add button, or alone).
    struct TransformData
    {
        glm::vec2 anchoredPosition{0.0f};
        glm::vec2 sizeDelta{0.0f};
    };

    // Authored
    Platform::WeakRef<Platform::Text> livesCountText;
    Platform::WeakRef<Platform::Image> infinityImage;
    Platform::WeakRef<Platform::Text> durationText;
    Platform::WeakRef<Platform::Button> addButton;
    TransformData defaultTransformData;
    TransformData fullTransformData;

    // Fades the widget in (0.3 s) or out.
    void Show();
    void Hide();
    void Redraw(const LivesStatus& status);

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Fade(float to);

    Platform::WeakRef<Platform::CanvasGroup> canvasGroup;
    TweenCase::Ptr canvasGroupTweenCase;
    bool addButonEnabled = false;
    Platform::WeakRef<Platform::RectTransform> durationRectTransform;
    int subscription = 0;
};

} // namespace Orchardine
