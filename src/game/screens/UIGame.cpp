/*
 * Runs the overlay seen during a level. Build creates the exit button, caption and countdown; Init
 * subscribes to the button and to two LevelController events, which OnDestroy leaves again. OnShow
 * decides for each level whether the countdown appears, and OnHide detaches it. An exit goes
 * through the quit pop-up, whose answer either changes nothing or spends the life, hides the page
 * and raises exitRequested.
 */
#include "game/screens/UIGame.h"

#include "core/ui/SafeAreaAdapter.h"
#include "core/ui/UIController.h"
#include "game/screens/TimerVisualiser.h"
#include "game/level/controller/LevelController.h"
#include "game/level/data/LevelData.h"
#include "game/screens/ScreenKit.h"
#include "modules/lives/LivesSystem.h"
#include "modules/lives/UILevelQuitPopUp.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace Orchardine
{
using namespace Platform;

UIGame* UIGame::Build(Transform& uiRoot)
{
    GameObject* root = ScreenKit::PageRoot(uiRoot, "UIGame", 5);
    auto* page = root->AddComponent<UIGame>();
    GameObject* safe = ScreenKit::Stretched(root->GetTransform(), "SafeArea");
    page->safeAreaRectTransform = safe->GetComponent<RectTransform>();

    Button* exit = ScreenKit::AddButton(safe->GetTransform(), EXIT_BUTTON, "<", ScreenKit::RED, {0.0f, 1.0f},
                                        {110, -110}, {150, 150});
    exit->GetGameObject().AddComponent<CanvasGroup>();
    page->exitButton = exit;
    page->exitButtonFadeAnimation = std::make_unique<UIFadeAnimation>(&exit->GetGameObject());

    GameObject* caption =
        ScreenKit::Node(safe->GetTransform(), "LevelNumber", {0.5f, 1.0f}, {0, -110}, {600, 120});
    page->levelNumberText = ScreenKit::AddText(*caption, "LEVEL 1", 76, ScreenKit::BARK);

    GameObject* timer =
        ScreenKit::Node(safe->GetTransform(), "Timer", {1.0f, 1.0f}, {-150, -110}, {240, 110});
    ScreenKit::AddImage(*timer, "ui/panel", ScreenKit::CREAM.WithAlpha(0.9f));
    GameObject* timerLabel = ScreenKit::Stretched(timer->GetTransform(), "Time");
    auto* visualiser = timer->AddComponent<TimerVisualiser>();
    // The placeholder is replaced as soon as the visualiser is shown, since Show writes the
    // current time at once.
    visualiser->timerText = ScreenKit::AddText(*timerLabel, "00:00", 64, ScreenKit::BARK);
    page->gameplayTimer = visualiser;
    // The countdown starts inactive; TimerVisualiser::Show switches it on when a level has a
    // timer.
    timer->SetActive(false);
    return page;
}

void UIGame::Init()
{
    if (Button* button = exitButton.Get())
        button->OnClick().Subscribe(
            [this]
            {
                ScreenKit::PlayButtonSound();
                // The pop-up answers later, when this page may be gone, so its callback holds a
                // weak reference rather than the page itself.
                WeakRef<UIGame> self(this);
                UILevelQuitPopUp::Show(
                    [self](bool leave)
                    {
                        UIGame* page = self.Get();
                        if (!page || !leave) return;
                        // The order matters to listeners: by the time exitRequested is raised the
                        // life is settled and the page is already hiding.
                        LivesSystem::UnlockLife(true);
                        UIController::HidePage(page);
                        page->exitRequested.Invoke();
                    });
            });
    // Starts the button hidden, so the first OnShow has something to fade in.
    if (exitButtonFadeAnimation) exitButtonFadeAnimation->Hide(0.4f, 0, true);
    SafeAreaAdapter::RegisterRectTransform(safeAreaRectTransform.Get());
    // These events belong to LevelController and not to the page, and the handlers capture the
    // page directly. Both ids are therefore kept for OnDestroy.
    levelNumberSubscription =
        LevelController::LevelNumberChanged.Subscribe([this](int number) { UpdateLevelNumber(number); });
    tutorialSubscription = LevelController::CustomLevelShown.Subscribe([this] { ActivateTutorial(); });
}

// Without this, a level change after the page is destroyed would call into a dead object.
void UIGame::OnDestroy()
{
    LevelController::LevelNumberChanged.Unsubscribe(levelNumberSubscription);
    LevelController::CustomLevelShown.Unsubscribe(tutorialSubscription);
}

void UIGame::OnShow()
{
    if (exitButtonFadeAnimation) exitButtonFadeAnimation->Show(0.4f);
    // ActivateTutorial may have switched the caption off in an earlier level.
    if (Text* text = levelNumberText.Get()) text->GetGameObject().SetActive(true);
    TimerVisualiser* timer = gameplayTimer.Get();
    const LevelData* level = LevelController::Level();
    // The countdown needs the widget, a loaded level with its timer enabled, and a live timer. If
    // any of the last three is missing, Hide runs instead, which also drops a subscription left
    // from the previous level.
    if (timer && level && level->timer.enabled && LevelController::GetGameplayTimer())
        timer->Show(*LevelController::GetGameplayTimer());
    else if (timer)
        timer->Hide();
    NotifyOpened();
}

void UIGame::OnHide()
{
    if (exitButtonFadeAnimation) exitButtonFadeAnimation->Hide(0.4f);
    if (TimerVisualiser* timer = gameplayTimer.Get()) timer->Hide();
    // Sent right after the fade starts, so the page counts as closed without waiting the 0.4
    // seconds.
    NotifyClosed();
}

void UIGame::UpdateLevelNumber(int levelNumber)
{
    if (Text* text = levelNumberText.Get()) text->SetText("LEVEL " + std::to_string(levelNumber));
}

// Switches the exit button and caption off as whole objects, so the button cannot be tapped during
// the custom level. DisableTutorial reverses both.
void UIGame::ActivateTutorial()
{
    if (Button* button = exitButton.Get()) button->GetGameObject().SetActive(false);
    if (Text* text = levelNumberText.Get()) text->GetGameObject().SetActive(false);
}

void UIGame::DisableTutorial()
{
    if (Button* button = exitButton.Get()) button->GetGameObject().SetActive(true);
    if (Text* text = levelNumberText.Get()) text->GetGameObject().SetActive(true);
}

} // namespace Orchardine
