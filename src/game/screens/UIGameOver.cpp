/*
 * Builds and runs the fail page, which offers a revive for a watched video, a replay or the menu.
 * OnShow hides the title and buttons, waits briefly, then reveals them in stages and starts the
 * revive button's pulse last. Each button ends in an event for the game to act on; replay and menu
 * also hide the page. The pending reveal is held in showDelay, so that OnHide can cancel it.
 */
#include "game/screens/UIGameOver.h"

#include "core/ads/AdsManager.h"
#include "core/tween/Tween.h"
#include "core/tween/TweenExtensions.h"
#include "core/ui/SafeAreaAdapter.h"
#include "core/ui/UIController.h"
#include "game/screens/ScreenKit.h"
#include "modules/lives/LivesSystem.h"
#include "modules/lives/UIAddLivesPanel.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace Orchardine
{
using namespace Platform;

UIGameOver* UIGameOver::Build(Transform& uiRoot)
{
    GameObject* root = ScreenKit::PageRoot(uiRoot, "UIGameOver", 20);
    auto* page = root->AddComponent<UIGameOver>();
    GameObject* dim = ScreenKit::Stretched(root->GetTransform(), "Background");
    // The dark sheet is a raycast target, so taps beside the panel's buttons stop here.
    ScreenKit::AddImage(*dim, "", ScreenKit::DIM, true);
    dim->AddComponent<CanvasGroup>();
    page->backgroundFade = std::make_unique<UIFadeAnimation>(dim);

    GameObject* safe = ScreenKit::Stretched(root->GetTransform(), "SafeArea");
    page->safeAreaRectTransform = safe->GetComponent<RectTransform>();
    GameObject* box = ScreenKit::Node(safe->GetTransform(), "Panel", {0.5f, 0.5f}, {0, 80}, {900, 1000});
    ScreenKit::AddImage(*box, "ui/panel", ScreenKit::CREAM);

    GameObject* title =
        ScreenKit::Node(box->GetTransform(), "LevelFailed", {0.5f, 1.0f}, {0, -160}, {820, 160});
    ScreenKit::AddText(*title, "Level failed", 104, ScreenKit::BERRY);
    page->levelFailed = std::make_unique<UIScaleAnimation>(&title->GetTransform());

    Button* revive = ScreenKit::AddButton(box->GetTransform(), REVIVE_BUTTON, "Revive", ScreenKit::ORANGE,
                                          {0.5f, 0.5f}, {0, 40}, {600, 170});
    Button* replay = ScreenKit::AddButton(box->GetTransform(), REPLAY_BUTTON, "Replay", ScreenKit::GREEN,
                                          {0.5f, 0.0f}, {210, 150}, {360, 160});
    Button* menu = ScreenKit::AddButton(box->GetTransform(), MENU_BUTTON, "Menu", ScreenKit::BLUE,
                                        {0.5f, 0.0f}, {-210, 150}, {360, 160});
    page->reviveButton = revive;
    // The pulse and the reveal animation both scale this button, so the pulse stays off until the
    // reveal has finished. Each beat takes 0.45 seconds out to 1.05 and 0.45 back.
    page->revivePulse = ScreenKit::AddPulse(revive->GetGameObject(), 1.05f, 0.9f);
    page->replayButton = replay;
    page->menuButton = menu;
    page->reviveButtonScalable = std::make_unique<UIScaleAnimation>(&revive->GetTransform());
    page->replayButtonScalable = std::make_unique<UIScaleAnimation>(&replay->GetTransform());
    page->menuButtonScalable = std::make_unique<UIScaleAnimation>(&menu->GetTransform());
    return page;
}

void UIGameOver::Init()
{
    if (Button* revive = reviveButton.Get())
        revive->OnClick().Subscribe(
            [this]
            {
                ScreenKit::PlayButtonSound();
                AdsManager::ShowRewardBasedVideo(
                    [this](bool watched)
                    {
                        // A video that was not watched changes nothing: the page stays up and
                        // every button can be used again.
                        if (!watched) return;
                        // The page is not hidden on this path; only the event is raised.
                        reviveRequested.Invoke();
                    },
                    "Default", true);
            });
    if (Button* replay = replayButton.Get())
        replay->OnClick().Subscribe(
            [this]
            {
                ScreenKit::PlayButtonSound();
                // Without a life to put at stake the player gets one first, then presses replay again.
                if (LivesSystem::Lives() <= 0 && !LivesSystem::InfiniteMode())
                    return UIAddLivesPanel::Show(nullptr);
                // Replay is requested straight after the hide is started, while the menu button
                // below waits for the hide callback.
                UIController::HidePage(this);
                replayRequested.Invoke();
            });
    if (Button* menu = menuButton.Get())
        menu->OnClick().Subscribe(
            [this]
            {
                ScreenKit::PlayButtonSound();
                UIController::HidePage(this, [this] { menuRequested.Invoke(); });
            });
    SafeAreaAdapter::RegisterRectTransform(safeAreaRectTransform.Get());
}

void UIGameOver::OnShow()
{
    // Everything is put away now and not in the reveal, or the parts would stand in full view
    // during the delay and then vanish.
    levelFailed->Hide(1.1f, 0.5f, 0, true);
    menuButtonScalable->Hide(1.1f, 0.5f, 0, true);
    replayButtonScalable->Hide(1.1f, 0.5f, 0, true);
    reviveButtonScalable->Hide(1.1f, 0.5f, 0, true);
    backgroundFade->Show(0.3f);
    // The reveal and the pulse start run later, when the page may be gone, so both go through this
    // weak reference.
    WeakRef<UIGameOver> self(this);
    auto reveal = [self]
    {
        UIGameOver* page = self.Get();
        if (!page) return;
        page->levelFailed->Show(1.1f, 0.5f);
        // Counted from the reveal, the title starts at once, the revive button after 0.25 seconds
        // and these two after 0.75, just as the revive button's half second ends. Revive is thus
        // the first choice offered.
        page->menuButtonScalable->Show(1.05f, 0.5f, 0.75f);
        page->replayButtonScalable->Show(1.05f, 0.5f, 0.75f);
        page->reviveButtonScalable->Show(1.05f, 0.5f, 0.25f, false,
                                         [self]
                                         {
                                             // Runs once the revive button has reached its resting
                                             // scale, which the pulse then takes as its starting
                                             // point.
                                             if (UIGameOver* p = self.Get())
                                                 if (ScaleTweenBehavior* pulse = p->revivePulse.Get())
                                                     pulse->SetEnabled(true);
                                         });
        // The page reports itself open as the reveal begins, not when the last button has settled.
        page->NotifyOpened();
    };
    showDelay = Tween::DelayedCall(0.24f, reveal);
    // Without a delayed call the reveal would never come and the page would stay empty, so it runs
    // at once.
    if (!showDelay) reveal();
}

void UIGameOver::OnHide()
{
    backgroundFade->Hide(0.3f, 0, true);
    // Stopped here so that it does not fight the scale animations of the next show.
    if (ScaleTweenBehavior* pulse = revivePulse.Get()) pulse->SetEnabled(false);
    // A page hidden within the first 0.24 seconds would otherwise still reveal its parts and
    // report itself open after it had closed.
    TweenExtensions::KillActive(showDelay);
    // Sent in the same call, with no wait as in UIComplete, so a hide callback need not sit out a
    // fade.
    NotifyClosed();
}

} // namespace Orchardine
