/*
 * Builds a black image under the panel and drives its alpha from a routine. Show and Hide both go
 * through Fade, which stops the previous routine before it starts the next, so that two fades do
 * not write the alpha in turn. The routine measures unscaled time, so it also runs while the
 * game's time scale is 0.
 */
#include "core/ui/DummyOverlayPanel.h"

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace Orchardine
{
using namespace Platform;

void DummyOverlayPanel::Init()
{
    GameObject* object = GameObject::Create(IMAGE_NAME, &GetTransform());
    object->AddComponent<RectTransform>()->Stretch();
    Image* picture = object->AddComponent<Image>();
    picture->SetColor(Color::Black().WithAlpha(0.0f));
    picture->SetRaycastTarget(true);
    image = picture;
}

void DummyOverlayPanel::Clear()
{
    StopRoutine(fadeRoutine);
    GameObject::Destroy(&GetGameObject());
}

void DummyOverlayPanel::Show(float duration, SimpleCallback onCompleted)
{
    Fade(1.0f, duration, std::move(onCompleted));
}

void DummyOverlayPanel::Hide(float duration, SimpleCallback onCompleted)
{
    Fade(0.0f, duration, std::move(onCompleted));
}

void DummyOverlayPanel::Fade(float alpha, float duration, SimpleCallback onCompleted)
{
    StopRoutine(fadeRoutine);
    fadeRoutine = StartRoutine(FadeRoutine(alpha, duration, std::move(onCompleted)));
}

Routine DummyOverlayPanel::FadeRoutine(float alpha, float duration, SimpleCallback onCompleted)
{
    if (Image* picture = image.Get())
    {
        // Starting from the present alpha lets a Hide that interrupts a Show continue without a
        // jump.
        const float from = picture->Alpha();
        const double start = Time::UnscaledTime();
        for (;;)
        {
            double elapsed = Time::UnscaledTime() - start;
            // The test on duration also guards the division below. For a fade from 0 to 1 over
            // 0.5, an elapsed time of 0.2 gives alpha 0.4.
            if (duration <= 0 || elapsed >= duration) break;
            picture->SetAlpha(from + (alpha - from) * float(elapsed / duration));
            co_await NextFrame();
            // The image may have been destroyed during the wait, so the pointer is fetched again
            // before use.
            picture = image.Get();
            if (!picture) break;
        }
        // The loop ends before it writes the end value, so the exact alpha is set here.
        if (picture) picture->SetAlpha(alpha);
    }
    // Runs even when the image is gone, so the caller can go on.
    if (onCompleted) onCompleted();
}

} // namespace Orchardine
