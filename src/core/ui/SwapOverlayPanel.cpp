/*
 * Wipes the screen by sliding one tall gradient picture across it. Init renders the gradient into
 * a texture one pixel wide and parks the band above the screen. Show and Hide each run Layout
 * first, so a screen resized since the last transition is covered too, and then hand the start and
 * end positions to Slide.
 */
#include "core/ui/SwapOverlayPanel.h"

#include "core/tween/RectTransformTweenCases.h"
#include "core/tween/TweenExtensions.h"
#include "core/ui/UIController.h"
#include "platform/core/GameObject.h"
#include "platform/render/Screen.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

#include <cstdint>
#include <vector>

namespace Orchardine
{
using namespace Platform;

// Fits by height above the aspect threshold and by width otherwise. With a 1080x1920 reference, a
// fit by height at aspect 2 gives 3840x1920, and a fit by width at aspect 0.5 gives 1080x2160. A
// screen without area yields the reference itself, which avoids dividing by zero.
glm::vec2 SwapOverlayPanel::ScreenInReferenceUnits(glm::vec2 referenceResolution, glm::vec2 pixelSize)
{
    if (pixelSize.x <= 0 || pixelSize.y <= 0) return referenceResolution;
    float aspect = pixelSize.x / pixelSize.y;
    if (aspect > CanvasScaler::FIT_ASPECT_THRESHOLD)
        return {referenceResolution.y * aspect, referenceResolution.y};
    return {referenceResolution.x, referenceResolution.x / aspect};
}

void SwapOverlayPanel::Init()
{
    if (!scaler) scaler = GetComponent<CanvasScaler>();
    if (!image)
    {
        GameObject* band = GameObject::Create("Gradient Band", &GetTransform());
        band->GetTransform().SetAsFirstSibling(); // behind the loading indicator
        band->AddComponent<RectTransform>();
        Image* picture = band->AddComponent<Image>();
        picture->SetRaycastTarget(true); // the band takes the pointer while it covers the screen
        image = picture;
    }

    std::vector<std::uint8_t> rgba(static_cast<size_t>(TEXTURE_HEIGHT) * 4);
    for (int row = 0; row < TEXTURE_HEIGHT; ++row)
    {
        // Dividing by the height less one makes the last row land exactly on time 1: row 0 is 0,
        // row 99 is 99/99.
        std::uint32_t packed = gradient.Evaluate(float(row) / float(TEXTURE_HEIGHT - 1)).ToRgba8();
        // The packed colour is unpacked from its lowest byte upwards.
        for (int byte = 0; byte < 4; ++byte)
            rgba[size_t(row) * 4 + size_t(byte)] = std::uint8_t(packed >> (8 * byte));
    }
    Image* picture = image.Get();
    picture->SetSprite(
        Sprite::FromTexture(Texture::FromRgba(1, TEXTURE_HEIGHT, std::move(rgba), "Overlay Gradient")));
    picture->SetColor(Color::White());

    // Layout must come before the positioning, because AboveScreen reads the band height it
    // computes.
    Layout();
    picture->GetRectTransform().SetAnchoredPosition(AboveScreen());
}

void SwapOverlayPanel::Layout()
{
    glm::vec2 reference = CanvasScaler::DEFAULT_REFERENCE_RESOLUTION;
    if (CanvasScaler* own = scaler.Get())
        reference = own->ReferenceResolution();
    else if (CanvasScaler* main = UIController::CanvasScaler())
        reference = main->ReferenceResolution();
    glm::vec2 pixels = Screen::Size();
    if (Canvas* own = PanelCanvas()) pixels = own->PixelRect().Size();
    glm::vec2 screen = ScreenInReferenceUnits(reference, pixels);

    // The opaque stretch of the gradient covers the screen; a gradient whose opaque stretch has no
    // length covers it with the whole band instead.
    float first = gradient.FirstOpaqueTime(0.0f);
    float last = gradient.LastOpaqueTime(1.0f);
    if (last - first <= 0.0f)
    {
        first = 0.0f;
        last = 1.0f;
    }
    // The height is stretched until the opaque part alone is as tall as the screen. Opaque from
    // 0.2 to 0.6 on a screen 1920 units high gives 1920 / 0.4 = 4800. The extra 10 units of width
    // put 5 beyond each side edge.
    size = {screen.x + 10.0f, screen.y / (last - first)};
    // Moves the middle of the opaque part to the screen's centre. In the same example that middle
    // is at time 0.4, which lies 480 units above the band's own centre, so the centre goes to (0.4
    // - 0.5) * 4800 = -480.
    center = {0.0f, ((first + last) * 0.5f - 0.5f) * size.y};
    if (Image* picture = image.Get())
    {
        RectTransform& rect = picture->GetRectTransform();
        rect.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        rect.SetPivot({0.5f, 0.5f});
        rect.SetSizeDelta(size);
    }
}

void SwapOverlayPanel::Clear()
{
    TweenExtensions::KillActive(tweenCase);
}

void SwapOverlayPanel::Show(float duration, SimpleCallback onCompleted)
{
    Layout();
    Slide(AboveScreen(), center, duration, std::move(onCompleted));
}

void SwapOverlayPanel::Hide(float duration, SimpleCallback onCompleted)
{
    Layout();
    Slide(center, BelowScreen(), duration, std::move(onCompleted));
}

void SwapOverlayPanel::Slide(glm::vec2 from, glm::vec2 to, float duration, SimpleCallback onCompleted)
{
    // The previous slide is stopped first, so that two tweens never move the band at once.
    TweenExtensions::KillActive(tweenCase);
    Image* picture = image.Get();
    if (!picture)
    {
        // With no picture there is nothing to animate, so the callback runs at once and a waiting
        // transition can go on.
        if (onCompleted) onCompleted();
        return;
    }
    RectTransform& rect = picture->GetRectTransform();
    rect.SetAnchoredPosition(from);
    tweenCase = RectTransformTweenCases::DOAnchoredPosition(rect, to, duration, 0.0f, true)
                    ->SetEasing(Ease::Type::Linear)
                    ->OnComplete(std::move(onCompleted));
}

} // namespace Orchardine
