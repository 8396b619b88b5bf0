#pragma once

#include "core/reward/RewardsHolder.h"
#include "core/runtime/TimeUtils.h"
#include "core/save/SimpleSave.h"
#include "platform/core/WeakRef.h"

#include <memory>
#include <string>

namespace Orchardine
{
namespace Platform
{
class Button;
class Text;
} // namespace Platform

// Grants its set when the player claims it, then waits `timerDurationInMinutes` of wall-clock
// time (also while the game is closed) before it can be claimed again. The claim date is kept
// under "TimerProduct_" + `saveID` in the binary date form; a never-claimed timer is free at once.
// The countdown is redrawn every frame while the holder's page is shown.
class TimerRewardsHolder : public RewardsHolder
{
public:
    static constexpr const char* SAVE_PREFIX = "TimerProduct_";
    static constexpr const char* DEFAULT_BUTTON_TEXT = "FREE";
    static constexpr float MINIMUM_BUTTON_WIDTH = 270.0f;

    std::string saveID;
    Platform::WeakRef<Platform::Button> button;
    Platform::WeakRef<Platform::Text> timerText;
    int timerDurationInMinutes = 0;

    // The time left before the next claim, zero when it can be claimed now. A claim date in the
    // future (the clock was moved back) counts as now, so the wait is never longer than the timer.
    TimeSpan Remaining() const;
    // The countdown as the button shows it: "1:05:03", "04:09" (hours in total, days included).
    static std::string FormatRemaining(TimeSpan remaining);

protected:
    void OnEnable() override;
    void Update() override;

private:
    void OnButtonClicked();
    void Redraw();

    std::shared_ptr<SimpleLongSave> save;
    DateTime timerStartTime{};
    bool firstEnableDone = false;
    bool hooked = false;
};

} // namespace Orchardine
