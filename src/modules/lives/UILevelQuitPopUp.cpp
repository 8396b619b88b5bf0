/*
 * Show either answers the caller at once or queues its callback on the page and opens it; each
 * button then ends in Close, which passes one answer to every queued callback.
 */
#include "modules/lives/UILevelQuitPopUp.h"

#include "core/audio/AudioController.h"
#include "core/ui/UIController.h"
#include "modules/lives/LivesSystem.h"
#include "platform/ui/Button.h"

namespace Orchardine
{

void UILevelQuitPopUp::Show(SimpleBoolCallback onPageClosed)
{
    bool atStake = LivesSystem::IsLocked() && !LivesSystem::InfiniteMode();
    // A scene without this page also answers true, even with a life at stake, because nothing
    // could ask the player.
    if (!atStake || !UIController::HasPage<UILevelQuitPopUp>())
    {
        if (onPageClosed) onPageClosed(true);
        return;
    }
    auto* page = UIController::GetPage<UILevelQuitPopUp>();
    if (onPageClosed) page->pageClosed.push_back(std::move(onPageClosed));
    UIController::ShowPage(page);
}

void UILevelQuitPopUp::Init()
{
    if (Platform::Button* background = backgroundImage.Get())
        background->OnClick().Subscribe([this] { Close(false); });
    if (Platform::Button* close = closeSmallButton.Get())
        close->OnClick().Subscribe([this] { Close(false); });
    if (Platform::Button* confirm = confirmButton.Get())
        confirm->OnClick().Subscribe([this] { Close(true); });
}

void UILevelQuitPopUp::Close(bool confirmed)
{
    AudioController::PlaySound("button_sound");
    UIController::HidePage(this);
    // The list is moved out before the calls, so a callback that calls Show again queues for the
    // next answer and not for this one.
    std::vector<SimpleBoolCallback> callbacks = std::move(pageClosed);
    pageClosed.clear();
    for (SimpleBoolCallback& callback : callbacks)
        callback(confirmed);
}

} // namespace Orchardine
