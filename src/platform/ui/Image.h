#pragma once

#include "platform/render/Sprite.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/ILayoutElement.h"
#include "platform/ui/UIRect.h"

namespace Orchardine::Platform
{

// An interface picture: a sprite (or plain colour without one) drawn whole (simple), with its
// borders kept (sliced), or in part (filled: horizontal, vertical or radial, from an origin, by
// `fillAmount` 0..1). Its preferred size is the sprite's size in pixels.
class Image : public Graphic, public ILayoutElement
{
public:
    enum class Type
    {
        Simple,
        Sliced,
        Filled
    };
    enum class FillMethod
    {
        Horizontal,
        Vertical,
        Radial360
    };
    // Where a fill starts: a horizontal fill from Left or Right, a vertical one from Bottom or Top,
    // a radial one from the middle of that edge.
    enum class FillOrigin
    {
        Bottom,
        Right,
        Top,
        Left
    };

    float FillAmount() const { return fillAmount; }
    void SetFillAmount(float value) { fillAmount = value < 0 ? 0 : (value > 1 ? 1 : value); }

    const SpritePtr& GetSprite() const { return sprite; }
    void SetSprite(SpritePtr value) { sprite = std::move(value); }
    Type GetType() const { return type; }
    void SetType(Type value) { type = value; }
    FillMethod GetFillMethod() const { return fillMethod; }
    void SetFillMethod(FillMethod value) { fillMethod = value; }
    FillOrigin GetFillOrigin() const { return fillOrigin; }
    void SetFillOrigin(FillOrigin value) { fillOrigin = value; }
    // Radial fills turn clockwise unless this is off.
    bool FillClockwise() const { return fillClockwise; }
    void SetFillClockwise(bool value) { fillClockwise = value; }
    // Simple and filled pictures keep the sprite's proportions inside the rectangle.
    bool PreserveAspect() const { return preserveAspect; }
    void SetPreserveAspect(bool value) { preserveAspect = value; }
    // Sliced pictures draw their middle part unless this is off.
    bool FillCenter() const { return fillCenter; }
    void SetFillCenter(bool value) { fillCenter = value; }
    // Sprite pixels per canvas unit for the size of borders and the preferred size.
    float PixelsPerUnitMultiplier() const { return pixelsPerUnitMultiplier; }
    void SetPixelsPerUnitMultiplier(float value) { pixelsPerUnitMultiplier = value > 0.01f ? value : 0.01f; }

    // Sizes the rectangle to the sprite's preferred size.
    void SetNativeSize();

    void Populate(UIMesh& mesh, float pixelScale) const override;

    float MinWidth() const override { return 0.0f; }
    float PreferredWidth() const override;
    float MinHeight() const override { return 0.0f; }
    float PreferredHeight() const override;

protected:
    float fillAmount = 1.0f;
    SpritePtr sprite;
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Radial360;
    FillOrigin fillOrigin = FillOrigin::Bottom;
    bool fillClockwise = true;
    bool preserveAspect = false;
    bool fillCenter = true;
    float pixelsPerUnitMultiplier = 1.0f;

private:
    UIRect DrawingRect() const;
    void PopulateSliced(UIMesh& mesh, const UIRect& rect) const;
    void PopulateFilled(UIMesh& mesh, const UIRect& rect) const;
    void PopulateRadial(UIMesh& mesh, const UIRect& rect) const;
    glm::vec2 UvAt(glm::vec2 fraction) const;
    std::uint32_t TextureId() const;
};

} // namespace Orchardine::Platform
