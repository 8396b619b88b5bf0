#pragma once

#include "game/level/controller/GameplayTimer.h"
#include "platform/core/Component.h"
#include "platform/core/WeakRef.h"

#include <string>

namespace Orchardine
{
namespace Platform
{
class Image;
class Text;
} // namespace Platform

// The countdown widget of the game screen: "mm:ss" of the level's timer.
class TimerVisualiser : public Platform::Component
{
public:
    Platform::WeakRef<Platform::Text> timerText;
    Platform::WeakRef<Platform::Image> fillImage;

    void Show(GameplayTimer& timer);
    void Hide();

    // "{0:mm\:ss}": two-digit minutes and seconds.
    static std::string Format(GameplayTimer::TimeSpan span);

protected:
    void OnDestroy() override;

private:
    void Display(GameplayTimer::TimeSpan span);
    void Unsubscribe();

    GameplayTimer* timer = nullptr;
    int subscription = 0;
};

} // namespace Orchardine
