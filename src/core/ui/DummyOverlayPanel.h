#pragma once

#include "core/ui/BaseOverlayPanel.h"
#include "platform/core/Routine.h"
#include "platform/core/RoutineScheduler.h"

namespace Orchardine
{
namespace Platform
{
class Image;
}

// The stand-by overlay panel made when the start-up object has none: a black layer that fades in
// and out linearly and catches the pointer while it is up.
class DummyOverlayPanel : public BaseOverlayPanel
{
public:
    static constexpr const char* IMAGE_NAME = "Overlay Image";

    // Adds the child "Overlay Image": stretched over the panel, black, fully transparent.
    void Init() override;
    // Stops the fade and destroys the panel's object.
    void Clear() override;
    void Show(float duration, SimpleCallback onCompleted) override;
    void Hide(float duration, SimpleCallback onCompleted) override;

    Platform::Image* OverlayImage() const { return image.Get(); }

private:
    void Fade(float alpha, float duration, SimpleCallback onCompleted);
    Platform::Routine FadeRoutine(float alpha, float duration, SimpleCallback onCompleted);

    Platform::WeakRef<Platform::Image> image;
    Platform::RoutineHandle fadeRoutine;
};

} // namespace Orchardine
