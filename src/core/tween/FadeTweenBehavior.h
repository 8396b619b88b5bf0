#pragma once

#include "core/tween/ValueTweenBehavior.h"
#include "platform/core/WeakRef.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"

namespace Orchardine
{

// Loops the transparency of the object: its transparency group's alpha, or else its interface
// graphic's or its sprite's colour alpha.
class FadeTweenBehavior final : public ValueTweenBehavior<float>
{
protected:
    bool Read(float& value) override;
    void Write(const float& value) override;
    bool HasTarget() const override
    {
        return canvasGroup.IsAlive() || graphic.IsAlive() || spriteRenderer.IsAlive();
    }

private:
    Platform::WeakRef<Platform::CanvasGroup> canvasGroup;
    Platform::WeakRef<Platform::Graphic> graphic;
    Platform::WeakRef<Platform::SpriteRenderer> spriteRenderer;
};

} // namespace Orchardine
