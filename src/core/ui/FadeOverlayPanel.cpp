/*
 * Fades the panel by tweening the alpha of a canvas group that Init adds, so Init has to come
 * before Show or Hide can have a visible effect. Both pass their own easing to Fade, which kills
 * the running tween and lets the new one start from the alpha reached so far.
 */
#include "core/ui/FadeOverlayPanel.h"

#include "core/tween/TweenExtensions.h"
#include "core/tween/UITweenCases.h"
#include "platform/core/GameObject.h"
#include "platform/ui/CanvasGroup.h"

namespace Orchardine
{

void FadeOverlayPanel::Init()
{
    Platform::CanvasGroup* group = GetGameObject().AddComponent<Platform::CanvasGroup>();
    group->SetAlpha(0.0f);
    canvasGroup = group;
}

void FadeOverlayPanel::Clear()
{
    TweenExtensions::KillActive(tweenCase);
}

void FadeOverlayPanel::Show(float duration, SimpleCallback onCompleted)
{
    Fade(1.0f, duration, showEasingType, std::move(onCompleted));
}

void FadeOverlayPanel::Hide(float duration, SimpleCallback onCompleted)
{
    Fade(0.0f, duration, hideEasingType, std::move(onCompleted));
}

void FadeOverlayPanel::Fade(float alpha, float duration, Ease::Type easing, SimpleCallback onCompleted)
{
    TweenExtensions::KillActive(tweenCase);
    Platform::CanvasGroup* group = canvasGroup.Get();
    if (!group)
    {
        // Without a group there is nothing to fade, but the caller is still told that it is done.
        if (onCompleted) onCompleted();
        return;
    }
    tweenCase = UITweenCases::DOFade(*group, alpha, duration, 0.0f, true)
                    ->SetEasing(easing)
                    ->OnComplete(std::move(onCompleted));
}

} // namespace Orchardine
