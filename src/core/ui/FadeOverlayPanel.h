#pragma once

#include "core/tween/Ease.h"
#include "core/tween/TweenCase.h"
#include "core/ui/BaseOverlayPanel.h"

namespace Orchardine
{
namespace Platform
{
class CanvasGroup;
}

// An overlay panel that fades its whole layer in and out through a transparency group.
class FadeOverlayPanel : public BaseOverlayPanel
{
public:
    Ease::Type showEasingType = Ease::Type::SineOut;
    Ease::Type hideEasingType = Ease::Type::SineIn;

    // Adds the transparency group, fully transparent.
    void Init() override;
    void Clear() override;
    void Show(float duration, SimpleCallback onCompleted) override;
    void Hide(float duration, SimpleCallback onCompleted) override;

    Platform::CanvasGroup* Group() const { return canvasGroup.Get(); }

private:
    void Fade(float alpha, float duration, Ease::Type easing, SimpleCallback onCompleted);

    Platform::WeakRef<Platform::CanvasGroup> canvasGroup;
    TweenCase::Ptr tweenCase;
};

} // namespace Orchardine
