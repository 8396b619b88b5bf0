#pragma once

#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/core/WeakRef.h"
#include "platform/ui/UIQuad.h"

#include <glm/vec2.hpp>

namespace Orchardine::Platform
{

class RectTransform;

// Base of interface graphics (images, text): a colour and whether it takes the pointer. A plain
// Graphic draws nothing but still catches the pointer over its rectangle. Drawn colour = colour ×
// tint × the alpha of the transparency groups above it.
class Graphic : public Component
{
public:
    Color GetColor() const { return color; }
    virtual void SetColor(const Color& value) { color = value; }
    float Alpha() const { return color.a; }
    void SetAlpha(float value) { SetColor(color.WithAlpha(value)); }
    bool RaycastTarget() const { return raycastTarget; }
    void SetRaycastTarget(bool value) { raycastTarget = value; }
    // A second colour owned by the graphic's control (a button's pressed or disabled look), so that
    // the graphic's own colour stays the caller's.
    Color Tint() const { return tint; }
    void SetTint(const Color& value) { tint = value; }

    RectTransform& GetRectTransform() const;

    // Appends the graphic's quads in its local space; `pixelScale` is screen pixels per canvas unit.
    virtual void Populate(UIMesh& mesh, float pixelScale) const;
    // Whether a point of the graphic's local space takes the pointer (inside its rectangle).
    virtual bool HitTest(glm::vec2 localPoint) const;

protected:
    void Awake() override;

    Color color = Color::White();
    bool raycastTarget = true;
    Color tint = Color::White();

private:
    mutable WeakRef<RectTransform> rectTransform;
};

} // namespace Orchardine::Platform
