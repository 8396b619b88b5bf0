#include "game/screens/TimerVisualiser.h"

#include "game/level/controller/LevelController.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Text.h"

#include <chrono>
#include <cstdio>

namespace Orchardine
{

std::string TimerVisualiser::Format(GameplayTimer::TimeSpan span)
{
    long long total = std::chrono::duration_cast<std::chrono::seconds>(span).count();
    if (total < 0) total = 0;
    long long minutes = (total / 60) % 60; // the "mm" field of a time span wraps at an hour
    char text[8];
    std::snprintf(text, sizeof text, "%02lld:%02lld", minutes, total % 60);
    return text;
}

void TimerVisualiser::Show(GameplayTimer& shown)
{
    Unsubscribe();
    timer = &shown;
    GetGameObject().SetActive(true);
    subscription =
        timer->OnTimeSpanChanged.Subscribe([this](GameplayTimer::TimeSpan span) { Display(span); });
    Display(timer->CurrentTimeSpan());
}

void TimerVisualiser::Hide()
{
    Unsubscribe();
    GetGameObject().SetActive(false);
}

void TimerVisualiser::Display(GameplayTimer::TimeSpan span)
{
    if (Platform::Text* text = timerText.Get()) text->SetText(Format(span));
}

void TimerVisualiser::Unsubscribe()
{
    // The level controller owns the timer; once it is gone there is nothing to leave.
    if (timer && subscription && LevelController::GetGameplayTimer() == timer)
        timer->OnTimeSpanChanged.Unsubscribe(subscription);
    subscription = 0;
    timer = nullptr;
}

void TimerVisualiser::OnDestroy()
{
    Unsubscribe();
}

} // namespace Orchardine
