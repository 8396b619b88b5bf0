/*
 * Builds and runs the win page. Build lays out the panel and hands its parts to the page, Init
 * wires the buttons, and OnShow credits the reward, then starts a chain in which the count-up
 * ends, the buttons appear and only then accept taps. Either button hides the page through
 * UIController, and the matching event is raised from the hide callback. The weak references and
 * animations filled in by Build are what every later step works on, so Build must come first.
 */
#include "game/screens/UIComplete.h"

#include "core/save/SaveController.h"
#include "core/tween/Tween.h"
#include "core/ui/SafeAreaAdapter.h"
#include "core/ui/UIController.h"
#include "game/level/controller/LevelController.h"
#include "game/level/data/LevelDatabase.h"
#include "game/screens/ScreenKit.h"
#include "modules/currency/CurrencyController.h"
#include "modules/lives/LivesSystem.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/InlineSprites.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace Orchardine
{
using namespace Platform;

UIComplete* UIComplete::Build(Transform& uiRoot)
{
    // The alias must match the name in the sprite tag, which is written both below and in
    // ShowRewardLabel.
    InlineSprites::SetAlias("Coins", "ui/coin"); // the reward text's coin icon
    GameObject* root = ScreenKit::PageRoot(uiRoot, "UIComplete", 20);
    auto* page = root->AddComponent<UIComplete>();
    GameObject* dim = ScreenKit::Stretched(root->GetTransform(), "Background");
    // The empty sprite name gives a plain dark sheet; as a raycast target it catches taps that
    // miss the panel's buttons.
    ScreenKit::AddImage(*dim, "", ScreenKit::DIM, true);
    dim->AddComponent<CanvasGroup>();
    page->backgroundFade = std::make_unique<UIFadeAnimation>(dim);

    GameObject* safe = ScreenKit::Stretched(root->GetTransform(), "SafeArea");
    page->safeAreaTransform = safe->GetComponent<RectTransform>();
    GameObject* box = ScreenKit::Node(safe->GetTransform(), "Panel", {0.5f, 0.5f}, {0, 80}, {900, 900});
    ScreenKit::AddImage(*box, "ui/panel", ScreenKit::CREAM);
    page->panel = box;

    GameObject* title =
        ScreenKit::Node(box->GetTransform(), "LevelComplete", {0.5f, 1.0f}, {0, -150}, {820, 160});
    ScreenKit::AddText(*title, "Well done!", 110, ScreenKit::LEAF);
    page->levelCompleteLabel = std::make_unique<UIScaleAnimation>(&title->GetTransform());

    GameObject* reward = ScreenKit::Node(box->GetTransform(), "Reward", {0.5f, 0.5f}, {0, 40}, {700, 160});
    page->rewardAmountText = ScreenKit::AddText(*reward, "+0 <sprite name=Coins>", 100, ScreenKit::SUN);
    page->rewardLabel = std::make_unique<UIScaleAnimation>(&reward->GetTransform());

    Button* home = ScreenKit::AddButton(box->GetTransform(), HOME_BUTTON, "Home", ScreenKit::BLUE,
                                        {0.5f, 0.0f}, {-210, 150}, {360, 160});
    Button* next = ScreenKit::AddButton(box->GetTransform(), NEXT_BUTTON, "Next", ScreenKit::GREEN,
                                        {0.5f, 0.0f}, {210, 150}, {360, 160});
    page->homeButton = home;
    page->nextLevelButton = next;
    page->homeButtonScaleAnimation = std::make_unique<UIScaleAnimation>(&home->GetTransform());
    page->nextLevelButtonScaleAnimation = std::make_unique<UIScaleAnimation>(&next->GetTransform());
    return page;
}

void UIComplete::Init()
{
    if (Button* next = nextLevelButton.Get()) next->OnClick().Subscribe([this] { OnNextClicked(); });
    if (Button* home = homeButton.Get()) home->OnClick().Subscribe([this] { OnHomeClicked(); });
    SafeAreaAdapter::RegisterRectTransform(safeAreaTransform.Get());
}

// Used to keep both buttons dead while they are still hidden or growing, so a tap cannot leave the
// page before the reveal ends.
void UIComplete::SetButtonsInteractable(bool value)
{
    if (Button* next = nextLevelButton.Get()) next->SetInteractable(value);
    if (Button* home = homeButton.Get()) home->SetInteractable(value);
}

// Puts the label and buttons away first, so that each later Show starts from hidden even when the
// page was shown before.
void UIComplete::OnShow()
{
    rewardLabel->Hide(1.1f, 0.5f, 0, true);
    homeButtonScaleAnimation->Hide(1.05f, 0.25f, 0, true);
    nextLevelButtonScaleAnimation->Hide(1.05f, 0.25f, 0, true);
    SetButtonsInteractable(false);
    backgroundFade->Show(0.3f);
    levelCompleteLabel->Show(1.1f, 0.5f);
    // Read once and kept, so the sum credited and the sum counted up on screen are the same.
    currentReward = LevelController::CurrentReward();
    // The coins are the player's from the moment the page shows, whatever the animation does after.
    CurrencyController::Add(CurrencyType::Coins, currentReward, "");
    // Saved after the credit, so the coins are part of what is written.
    SaveController::Save(false, true);
    ShowRewardLabel(currentReward, false, 0.3f,
                    [this]
                    {
                        homeButtonScaleAnimation->Show(1.05f, 0.25f, 1.0f);
                        // Both buttons use the same timing, so one callback, on the second, is
                        // enough to enable the pair.
                        nextLevelButtonScaleAnimation->Show(1.05f, 0.25f, 1.0f, false,
                                                            [this] { SetButtonsInteractable(true); });
                    });
    NotifyOpened();
}

// Shows the label and writes the amount, at once or counted up from zero over the duration.
// onComplete runs on each path, because OnShow relies on it to bring in the buttons.
void UIComplete::ShowRewardLabel(int amount, bool immediately, float duration, SimpleCallback onComplete)
{
    rewardLabel->Show(1.1f, 0.5f);
    auto write = [this](int value)
    {
        if (Text* text = rewardAmountText.Get())
            text->SetText("+" + std::to_string(value) + " <sprite name=Coins>");
    };
    if (immediately)
    {
        write(amount);
        if (onComplete) onComplete();
        return;
    }
    // Replaces the text left by an earlier show before the first tween step arrives.
    write(0);
    // The cast drops the fraction, so for a reward of 50 a tween value of 24.9 reads "+24", and
    // the end value reads "+50".
    rewardCounter = Tween::DoFloat(0.0f, static_cast<float>(amount), duration,
                                   [write](float value) { write(static_cast<int>(value)); });
    // With no tween there is nothing to call back later, so the callback runs here; otherwise the
    // buttons would stay hidden and dead.
    if (rewardCounter)
        rewardCounter->OnComplete(std::move(onComplete));
    else if (onComplete)
        onComplete();
}

void UIComplete::OnNextClicked()
{
    LevelDatabase* database = LevelController::Database();
    // With infiniteLevels off and 10 levels, a reached index of 10 has no level behind it, so the
    // index is clamped and the player goes home; 9 goes on to the next level. The click sound
    // comes after this branch because OnHomeClicked plays its own.
    if (!infiniteLevels && database && LevelController::MaxReachedLevelIndex() >= database->AmountOfLevels())
    {
        LevelController::ClampMaxReachedLevel();
        OnHomeClicked();
        return;
    }
    ScreenKit::PlayButtonSound();
    UIController::HidePage(this, [this] { nextRequested.Invoke(); });
}

void UIComplete::OnHomeClicked()
{
    ScreenKit::PlayButtonSound();
    UIController::HidePage(this, [this] { homeRequested.Invoke(); });
    // False here, where leaving a level in UIGame passes true and spends the life.
    LivesSystem::UnlockLife(false);
}

void UIComplete::OnHide()
{
    // A hide of a page that is not displayed does nothing and sends no closed notice.
    if (!IsPageDisplayed()) return;
    backgroundFade->Hide(0.25f);
    // The page may be destroyed during the delay, so the call holds a weak reference and checks
    // it.
    WeakRef<UIComplete> self(this);
    // The delay equals the fade time, so the page reports itself closed as the background finishes
    // fading.
    Tween::DelayedCall(0.25f,
                       [self]
                       {
                           if (UIComplete* page = self.Get()) page->NotifyClosed();
                       });
    if (!Tween::Instance()) NotifyClosed(); // no runner: close at once
}

} // namespace Orchardine
