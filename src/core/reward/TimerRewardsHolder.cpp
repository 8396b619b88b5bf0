/*
 * Runs a claim button on a saved start time. The first enable loads that time and hooks the
 * button, Redraw derives the label and the button's state from Remaining, and a claim restarts the
 * wait. Nothing is counted down in memory: each redraw compares the clock with the start time.
 */
#include "core/reward/TimerRewardsHolder.h"

#include "core/save/SaveController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/Text.h"

#include <algorithm>

namespace Orchardine
{
namespace
{
Platform::LayoutElement& LayoutOf(Platform::GameObject& object)
{
    // Reuses the object's layout element and adds one only when it is missing, so repeated redraws
    // do not pile them up.
    auto* element = object.GetComponent<Platform::LayoutElement>();
    return element ? *element : *object.AddComponent<Platform::LayoutElement>();
}
} // namespace

void TimerRewardsHolder::OnEnable()
{
    if (firstEnableDone) return;
    firstEnableDone = true;
    if (saveID.empty())
    {
        Platform::Log::Error("[TimerRewardsHolder] saveID is empty on '" + GetGameObject().Name() +
                             "'. Assign a unique ID in the Inspector.");
        return;
    }
    InitializeComponents();
    save = SaveController::GetSaveObject<SimpleLongSave>(SAVE_PREFIX + saveID);
    if (!save) save = std::make_shared<SimpleLongSave>(); // no store: this run only
    timerStartTime = TimeUtils::FromBinary(save->value);
    if (Platform::Button* target = button.Get())
    {
        target->OnClick().Subscribe([this] { OnButtonClicked(); });
        // Stays false without a save ID or a button, which keeps Update from redrawing.
        hooked = true;
    }
    Redraw();
}

TimeSpan TimerRewardsHolder::Remaining() const
{
    TimeSpan duration = std::chrono::minutes(timerDurationInMinutes);
    // With a 30-minute timer claimed 12 minutes ago, 18 minutes remain. If the clock now reads 5
    // minutes before the claim, elapsed is raised from -5 to 0 and the full 30 remain.
    TimeSpan elapsed = std::max(TimeUtils::Now() - timerStartTime, TimeSpan::zero());
    return elapsed > duration ? TimeSpan::zero() : duration - elapsed;
}

std::string TimerRewardsHolder::FormatRemaining(TimeSpan remaining)
{
    std::int64_t hours = TimeUtils::TotalHours(remaining);
    // The hour part is left out below one hour and is not padded: 26 hours and 5 minutes gives
    // "26:05:00".
    std::string text = hours > 0 ? std::to_string(hours) + ":" : std::string();
    return text + TimeUtils::TwoDigits(TimeUtils::MinutesComponent(remaining)) + ":" +
           TimeUtils::TwoDigits(TimeUtils::SecondsComponent(remaining));
}

void TimerRewardsHolder::Update()
{
    RewardsHolder::Update();
    if (hooked && IsPageActive()) Redraw(); // nothing to count while the page is hidden
}

void TimerRewardsHolder::Redraw()
{
    Platform::Button* target = button.Get();
    Platform::Text* text = timerText.Get();
    TimeSpan remaining = Remaining();
    bool available = remaining == TimeSpan::zero();
    if (target) target->SetInteractable(available);
    if (!text) return;
    text->SetText(available ? DEFAULT_BUTTON_TEXT : FormatRemaining(remaining));
    if (available) return;
    // A preferred text width of 200 is raised to 270, giving 275 for the text and 280 for the
    // button.
    float width = std::max(text->PreferredWidth(), MINIMUM_BUTTON_WIDTH);
    LayoutOf(text->GetGameObject()).SetPreferredWidth(width + 5.0f);
    if (target) LayoutOf(target->GetGameObject()).SetPreferredWidth(width + 10.0f);
}

void TimerRewardsHolder::OnButtonClicked()
{
    // Checked again on the click, since the button's state dates from the last redraw.
    if (Remaining() != TimeSpan::zero() || !rewardSet) return;
    DateTime now = TimeUtils::Now();
    save->value = TimeUtils::ToBinary(now);
    // The wait restarts before the grant, so code that runs during ApplyReward already sees the
    // new countdown.
    timerStartTime = now;
    rewardSet->ApplyReward();
    SaveController::MarkAsSaveIsRequired();
    Redraw();
}

} // namespace Orchardine
