/*
 * Read settles on one component that carries an alpha and takes its value; Write sends later
 * alphas to the same one.
 */
#include "core/tween/FadeTweenBehavior.h"

#include "platform/core/GameObject.h"

namespace Orchardine
{

bool FadeTweenBehavior::Read(float& value)
{
    canvasGroup = GetComponent<Platform::CanvasGroup>();
    graphic = canvasGroup ? nullptr : GetComponent<Platform::Graphic>();
    // Each search depends on the earlier ones failing, so a single alpha is driven even on an
    // object with several of these components.
    spriteRenderer = canvasGroup || graphic ? nullptr : GetComponent<Platform::SpriteRenderer>();
    if (Platform::CanvasGroup* target = canvasGroup.Get()) value = target->Alpha();
    if (Platform::Graphic* target = graphic.Get()) value = target->GetColor().a;
    if (Platform::SpriteRenderer* target = spriteRenderer.Get()) value = target->GetColor().a;
    return HasTarget();
}

void FadeTweenBehavior::Write(const float& value)
{
    if (Platform::CanvasGroup* target = canvasGroup.Get()) target->SetAlpha(value);
    // The colour is read again at each write, so red, green and blue changed elsewhere survive.
    if (Platform::Graphic* target = graphic.Get()) target->SetColor(target->GetColor().WithAlpha(value));
    if (Platform::SpriteRenderer* target = spriteRenderer.Get())
        target->SetColor(target->GetColor().WithAlpha(value));
}

} // namespace Orchardine
