/*
 * Builds and runs the start page, from which a level is picked either with the play button or by
 * tapping the map. Both routes meet in one handler, which raises playRequested at once or first
 * sends a player without lives through the add-lives panel. Init wires the button once, while the
 * map is listened to only between OnShow and OnHide. The play button's scale is shared by a pop-in
 * tween and a looping pulse, so each show or hide stops both before it touches the scale.
 */
#include "game/screens/UIMainMenu.h"

#include "core/tween/Ease.h"
#include "core/tween/TransformTweenCases.h"
#include "core/tween/TweenExtensions.h"
#include "core/ui/SafeAreaAdapter.h"
#include "core/reward/TimerRewardsHolder.h"
#include "game/level/controller/LevelController.h"
#include "game/map/MapLevelAbstractBehavior.h"
#include "game/screens/EconomyLayouts.h"
#include "game/screens/ScreenKit.h"
#include "modules/currency/CurrencyUIPanelSimple.h"
#include "modules/lives/LivesIndicator.h"
#include "modules/lives/LivesSystem.h"
#include "modules/lives/UIAddLivesPanel.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace Orchardine
{
using namespace Platform;

UIMainMenu* UIMainMenu::Build(Transform& uiRoot)
{
    GameObject* root = ScreenKit::PageRoot(uiRoot, "UIMainMenu", 10);
    auto* page = root->AddComponent<UIMainMenu>();
    GameObject* safe = ScreenKit::Stretched(root->GetTransform(), "SafeArea");
    page->safeAreaRectTransform = safe->GetComponent<RectTransform>();

    GameObject* title = ScreenKit::Node(safe->GetTransform(), "Title", {0.5f, 1.0f}, {0, -330}, {960, 220});
    ScreenKit::AddText(*title, "Orchardine", 150, ScreenKit::BARK);
    GameObject* subtitle =
        ScreenKit::Node(safe->GetTransform(), "Subtitle", {0.5f, 1.0f}, {0, -480}, {960, 90});
    ScreenKit::AddText(*subtitle, "pick three alike", 58, ScreenKit::BARK.WithAlpha(0.8f));

    Button* play = ScreenKit::AddButton(safe->GetTransform(), PLAY_BUTTON, "LEVEL 1", ScreenKit::GREEN,
                                        {0.5f, 0.0f}, {0, 330}, {640, 200});
    page->playButton = play;
    // The pulse sits on the same object that the pop-in scales, so the two must not run together;
    // ShowTapToPlay enables it only once the pop-in is over.
    page->playButtonPulse = ScreenKit::AddPulse(play->GetGameObject(), 1.05f, 0.9f);
    page->playButtonText = play->GetGameObject().GetComponentInChildren<Text>();

    CurrencyUIPanelSimple* coins =
        EconomyLayouts::BuildCoinsPanel(safe->GetTransform(), {0.0f, 1.0f}, {190, -100});
    page->coinsPanel = coins;
    page->coinsLabelScalable = std::make_unique<UIScaleAnimation>(&coins->GetTransform());
    LivesIndicator* lives =
        EconomyLayouts::BuildLivesIndicator(safe->GetTransform(), {1.0f, 1.0f}, {-230, -100});
    page->livesIndicatorScalable = std::make_unique<UIScaleAnimation>(&lives->GetTransform());
    // The gift can be absent, and only an existing one joins the page's registered elements.
    if (TimerRewardsHolder* gift = EconomyLayouts::BuildGift(safe->GetTransform(), {0.5f, 0.0f}, {0, 580}))
        page->registeredElements.push_back(gift);
    return page;
}

void UIMainMenu::Init()
{
    if (Button* button = playButton.Get())
        button->OnClick().Subscribe(
            [this]
            {
                ScreenKit::PlayButtonSound();
                // The level is looked up at the moment of the click, so the button follows
                // progress made since the page was built.
                OnPlayTriggered(LevelController::MaxReachedLevelIndex());
            });
    SafeAreaAdapter::RegisterRectTransform(safeAreaRectTransform.Get());
    if (CurrencyUIPanelSimple* coins = coinsPanel.Get()) coins->Init();
}

void UIMainMenu::OnShow()
{
    // The button restarts from zero scale on each show and pops in.
    ShowTapToPlay(false);
    if (coinsLabelScalable) coinsLabelScalable->Show(1.1f, 0.5f);
    if (livesIndicatorScalable) livesIndicatorScalable->Show(1.1f, 0.5f);
    // Level indices are 0-based while the label counts from one: index 4 reads "LEVEL 5".
    if (Text* text = playButtonText.Get())
        text->SetText("LEVEL " + std::to_string(LevelController::MaxReachedLevelIndex() + 1));
    // Zero means not subscribed. The check keeps a second OnShow without a hide between from
    // subscribing twice, which would start a tapped level twice.
    if (mapListener == 0)
        mapListener = MapLevelAbstractBehavior::OnLevelClicked.Subscribe([this](int levelId)
                                                                         { OnPlayTriggered(levelId); });
    NotifyOpened();
}

void UIMainMenu::OnHide()
{
    // The button vanishes at once, without a tween, because the page reports itself closed in this
    // same call.
    HideTapToPlay(true);
    if (coinsLabelScalable) coinsLabelScalable->Hide(1.1f, 0.5f, 0, true);
    if (livesIndicatorScalable) livesIndicatorScalable->Hide(1.1f, 0.5f, 0, true);
    MapLevelAbstractBehavior::OnLevelClicked.Unsubscribe(mapListener);
    // Resetting the id lets the next OnShow subscribe again.
    mapListener = 0;
    NotifyClosed();
}

void UIMainMenu::OnDestroy()
{
    // The handler captures this page, so a page destroyed while still shown must drop it here;
    // otherwise a later map tap would call into a dead object.
    MapLevelAbstractBehavior::OnLevelClicked.Unsubscribe(mapListener); // the event outlives the scene
}

void UIMainMenu::OnPlayTriggered(int levelId)
{
    // Infinite mode lets the player through even with no lives left.
    if (LivesSystem::Lives() < 1 && !LivesSystem::InfiniteMode())
    {
        // The page may be gone by the time the panel answers, so the callback holds a weak
        // reference instead of this. It also keeps levelId, so the level first chosen starts once
        // a life is gained; without a gain nothing happens.
        WeakRef<UIMainMenu> self(this);
        UIAddLivesPanel::Show(
            [self, levelId](bool gained)
            {
                if (UIMainMenu* menu = self.Get(); menu && gained) menu->playRequested.Invoke(levelId);
            });
        return;
    }
    playRequested.Invoke(levelId);
}

void UIMainMenu::ShowTapToPlay(bool immediately)
{
    // Ends any earlier tween and the pulse first, so neither keeps writing the scale set below.
    StopTapToPlay();
    Button* button = playButton.Get();
    if (!button) return;
    Transform& transform = button->GetTransform();
    // Captures just the weak pulse reference and not the page, so a late completion does no harm
    // if the button is already gone.
    auto startPingPong = [pulse = playButtonPulse]
    {
        if (ScaleTweenBehavior* p = pulse.Get()) p->SetEnabled(true);
    };
    if (immediately)
    {
        transform.SetLocalScale(glm::vec3(1.0f));
        startPingPong();
        return;
    }
    // The button grows from nothing past full size to 1.2, then settles at 1.0, where the pulse
    // takes over.
    transform.SetLocalScale(glm::vec3(0.0f));
    tapToPlayPingPong = TransformTweenCases::DOPushScale(transform, 1.2f, 1.0f, 0.35f, 0.2f,
                                                         Ease::Type::CubicOut, Ease::Type::CubicIn);
    if (tapToPlayPingPong) tapToPlayPingPong->OnComplete(startPingPong);
}

void UIMainMenu::HideTapToPlay(bool immediately)
{
    StopTapToPlay();
    Button* button = playButton.Get();
    if (!button) return;
    if (immediately)
        button->GetTransform().SetLocalScale(glm::vec3(0.0f));
    else
    {
        tapToPlayPingPong = TransformTweenCases::DOScale(button->GetTransform(), 0.0f, 0.3f);
        if (tapToPlayPingPong) tapToPlayPingPong->SetEasing(Ease::Type::CubicIn);
    }
}

void UIMainMenu::StopTapToPlay()
{
    // Killing the tween leaves the scale wherever it stood, so callers set or animate the scale
    // themselves afterwards.
    TweenExtensions::KillActive(tapToPlayPingPong);
    if (ScaleTweenBehavior* pulse = playButtonPulse.Get()) pulse->SetEnabled(false);
}

} // namespace Orchardine
