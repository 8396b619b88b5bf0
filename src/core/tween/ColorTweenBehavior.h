#pragma once

#include "core/tween/ValueTweenBehavior.h"
#include "platform/core/Color.h"
#include "platform/core/WeakRef.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Graphic.h"

namespace Orchardine
{

// Loops the colour of the object's interface graphic (an image or a text), or else of its sprite.
class ColorTweenBehavior final : public ValueTweenBehavior<Platform::Color>
{
protected:
    bool Read(Platform::Color& value) override;
    void Write(const Platform::Color& value) override;
    bool HasTarget() const override { return graphic.IsAlive() || spriteRenderer.IsAlive(); }

private:
    Platform::WeakRef<Platform::Graphic> graphic;
    Platform::WeakRef<Platform::SpriteRenderer> spriteRenderer;
};

} // namespace Orchardine
