/*
 * Read looks up the component to tint and takes its colour as the value; Write sends later colours
 * to that same component.
 */
#include "core/tween/ColorTweenBehavior.h"

#include "platform/core/GameObject.h"

namespace Orchardine
{

bool ColorTweenBehavior::Read(Platform::Color& value)
{
    graphic = GetComponent<Platform::Graphic>();
    // Searched for only without a graphic, so at most one reference is set.
    spriteRenderer = graphic ? nullptr : GetComponent<Platform::SpriteRenderer>();
    if (Platform::Graphic* target = graphic.Get()) value = target->GetColor();
    if (Platform::SpriteRenderer* target = spriteRenderer.Get()) value = target->GetColor();
    return HasTarget();
}

void ColorTweenBehavior::Write(const Platform::Color& value)
{
    if (Platform::Graphic* target = graphic.Get()) target->SetColor(value);
    if (Platform::SpriteRenderer* target = spriteRenderer.Get()) target->SetColor(value);
}

} // namespace Orchardine
