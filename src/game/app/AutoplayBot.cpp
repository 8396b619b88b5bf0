/*
 * Turns the live state of the game into one screen point and plays it as a pointer press and
 * release. ChooseTap looks at what is shown from the covering layers down to the board, which it
 * flattens into views for AutoplayPolicy; PowerUpTap gets the first say when the resulting plan is
 * not safe. Tick spreads each tap over two calls, so a press is released before the next point is
 * chosen.
 */
#include "game/app/AutoplayBot.h"

#include "core/reward/UIRewardsPopup.h"
#include "core/startup/GameLoading.h"
#include "core/ui/UIController.h"
#include "game/app/InterfaceLookup.h"
#include "game/autoplay/AutoplayPolicy.h"
#include "game/effectintro/UIEffectIntro.h"
#include "game/level/controller/LevelController.h"
#include "game/level/data/TileData.h"
#include "game/level/dock/DockBehavior.h"
#include "game/level/board/CoveringRule.h"
#include "game/level/dock/SlotBehavior.h"
#include "game/level/effects/LinkedTileEffect.h"
#include "game/level/tile/TileBehavior.h"
#include "game/level/tile/TileEffect.h"
#include "game/power_ups/PUHintBehavior.h"
#include "game/power_ups/PUShuffleBehavior.h"
#include "game/power_ups/PUUndoBehavior.h"
#include "game/power_ups/PowerUpLayouts.h"
#include "game/screens/EconomyLayouts.h"
#include "game/screens/UIComplete.h"
#include "game/screens/UIGame.h"
#include "game/screens/UIGameOver.h"
#include "game/screens/UIMainMenu.h"
#include "modules/currency/CurrencyController.h"
#include "modules/lives/LivesSystem.h"
#include "modules/lives/UIAddLivesPanel.h"
#include "modules/lives/UILevelQuitPopUp.h"
#include "modules/power_ups/PUBehavior.h"
#include "modules/power_ups/PUController.h"
#include "modules/power_ups/PUSettings.h"
#include "modules/power_ups/PUUIBehavior.h"
#include "modules/power_ups/PUUIController.h"
#include "modules/power_ups/PUUIPurchasePanel.h"
#include "platform/core/Time.h"
#include "platform/input/InputActions.h"
#include "platform/render/Camera.h"

#include <unordered_map>

namespace Orchardine
{
using namespace Platform;

namespace
{
// Whether a tap on the tile would be taken (not blocked, uncovered, allowed by its effect).
bool Accepts(TileBehavior& tile)
{
    if (tile.IsBlocked() || !tile.IsClickable()) return false;
    TileEffect* effect = tile.Effect();
    // A tile without an effect has nothing more that could refuse the tap.
    return !effect || effect->IsClickAllowed();
}

template <class Page> bool Shown()
{
    // The page is asked for only once a controller exists; until then it counts as not shown.
    Page* page = UIController::Instance() ? UIController::GetPage<Page>() : nullptr;
    return page && page->IsPageDisplayed();
}

// Coins buy more of the power-up.
bool Affordable(const PUSettings& settings)
{
    return settings.purchaseOption == PUSettings::PurchaseType::Currency &&
           CurrencyController::HasAmount(settings.currencyType, settings.price);
}

// The power-up's button, when a press would use it or buy more with coins: unlocked, not busy, and
// owned or affordable.
std::optional<glm::vec2> Usable(PUType type)
{
    PUBehavior* behavior = PUController::GetPowerUpBehavior(type);
    PUUIController* panel = PUController::PowerUpsUIController();
    PUUIBehavior* button = panel ? panel->GetPanel(type) : nullptr;
    if (!behavior || !button || button->IsLocked() || behavior->IsBusy()) return std::nullopt;
    // With 2 left the price does not matter; with 0 left the button counts only when the balance
    // covers the price.
    if (behavior->Settings()->Amount() <= 0 && !Affordable(*behavior->Settings())) return std::nullopt;
    return InterfaceLookup::PressableButton(ToString(type) + "Button");
}

// The slots of the dock without the temporary ones.
int DockCapacity()
{
    // Eight slots of which one is temporary give 7, so an extra slot does not raise the capacity
    // the policy plans with.
    int capacity = 0;
    for (SlotBehavior* slot : DockBehavior::Slots())
        if (!slot->IsTemp()) ++capacity;
    return capacity;
}
} // namespace

std::optional<glm::vec2> AutoplayBot::PowerUpTap()
{
    // A button that cannot be used leaves its point empty, which also rules out its option below.
    std::optional<glm::vec2> hint = Usable(PUType::Hint);
    std::optional<glm::vec2> extraSlot = Usable(PUType::ExtraSlot);
    std::optional<glm::vec2> undo = Usable(PUType::Undo);
    std::optional<glm::vec2> shuffle = Usable(PUType::Shuffle);
    PUHintBehavior::Target target;
    AutoplayPolicy::PowerUpOptions options;
    // Only whether a target exists matters here; the target itself is not read afterwards.
    options.hint = hint && PUHintBehavior::FindTarget(target);
    options.extraSlot = extraSlot.has_value();
    options.undo = undo && PUUndoBehavior::CanUndo();
    // A single movable tile has no other to change places with, so a shuffle needs at least two.
    options.shuffle = shuffle && PUShuffleBehavior::MovableTiles().size() >= 2;
    std::optional<PUType> type = AutoplayPolicy::ChoosePowerUp(options);
    if (!type) return std::nullopt;
    // An option is offered only when its point is set, so a choice among the offered options
    // returns a real point.
    switch (*type)
    {
    case PUType::Hint:
        return hint;
    case PUType::ExtraSlot:
        return extraSlot;
    case PUType::Undo:
        return undo;
    case PUType::Shuffle:
        return shuffle;
    }
    return std::nullopt;
}

std::optional<glm::vec2> AutoplayBot::ChooseTap() const
{
    // A player waits for the loading screen to go: it still covers the menu while it fades.
    if (GameLoading::IsActive()) return std::nullopt;
    // An advertisement over the game is closed, as a player would.
    if (std::optional<glm::vec2> close = InterfaceLookup::AdButton("close")) return close;
    // Pop-ups first, as they cover the pages: take what was granted, never leave a level, and
    // without lives refill them with coins or wait until one is back.
    if (Shown<UIRewardsPopup>()) return InterfaceLookup::PressableButton(EconomyLayouts::REWARDS_BACKGROUND);
    if (Shown<UIEffectIntro>()) return InterfaceLookup::PressableButton(UIEffectIntro::CLOSE_BUTTON);
    // A power-up pressed with none left: bought with coins when they suffice.
    if (Shown<PUUIPurchasePanel>())
    {
        // Shown has just proved that the page exists, so it is used without a null check. The
        // offer itself may be null, and then the panel is closed.
        const PUSettings* offered = UIController::GetPage<PUUIPurchasePanel>()->Settings();
        return InterfaceLookup::PressableButton(offered && Affordable(*offered)
                                                    ? PowerUpLayouts::PURCHASE_COINS_BUTTON
                                                    : PowerUpLayouts::PURCHASE_CLOSE_BUTTON);
    }
    if (Shown<UILevelQuitPopUp>()) return InterfaceLookup::PressableButton(EconomyLayouts::QUIT_CLOSE_BUTTON);
    if (Shown<UIAddLivesPanel>())
    {
        if (!LivesSystem::IsFull() &&
            CurrencyController::HasAmount(CurrencyType::Coins, EconomyLayouts::REFILL_PRICE))
            return InterfaceLookup::PressableButton(EconomyLayouts::REFILL_COINS_BUTTON);
        if (LivesSystem::Lives() >= 1)
            return InterfaceLookup::PressableButton(EconomyLayouts::ADD_LIVES_CLOSE_BUTTON);
        // With no life and too few coins nothing is pressed. Tick leaves its timer alone in that
        // case, so each later call asks again.
        return std::nullopt;
    }
    // The pages around a level: go on to the next level, try again, or start playing.
    if (Shown<UIComplete>()) return InterfaceLookup::PressableButton(UIComplete::NEXT_BUTTON);
    if (Shown<UIGameOver>()) return InterfaceLookup::PressableButton(UIGameOver::REPLAY_BUTTON);
    // A menu still shown while a level is loaded is passed over, and the board checks below
    // decide.
    if (Shown<UIMainMenu>() && !LevelController::IsLevelLoaded())
        return InterfaceLookup::PressableButton(UIMainMenu::PLAY_BUTTON);
    // From here on the board is read, so the game page must be shown and the level loaded, idle
    // and taking raycasts.
    if (!Shown<UIGame>() || !LevelController::IsLevelLoaded() || LevelController::IsBusy() ||
        !LevelController::IsRaycastEnabled())
        return std::nullopt;

    Camera* camera = Camera::Main();
    LevelRepresentation* representation = LevelController::GetLevelRepresentation();
    if (!camera || !representation) return std::nullopt;
    const std::vector<TileBehavior*>& tiles = representation->Tiles();
    // A tile's index in Tiles() is also its index in views, so partners and covering tiles can be
    // given to the policy as plain numbers.
    std::unordered_map<const TileBehavior*, int> indexOf;
    for (size_t i = 0; i < tiles.size(); ++i)
        indexOf[tiles[i]] = int(i);

    std::vector<BoardTileView> views;
    views.reserve(tiles.size());
    for (TileBehavior* tile : tiles)
    {
        BoardTileView view;
        TileEffect* effect = tile->Effect();
        const TileEffectType type = effect ? effect->EffectType() : TileEffectType::None;
        // The kind is -1 when the tile has no data or its effect is of type Unknown, even if the
        // data holds an index.
        view.kind =
            type == TileEffectType::Unknown || !tile->GetTileData() ? -1 : tile->GetTileData()->Index();
        // Uncovered is not enough: a crate, ice or a link whose partner is covered refuses the tap.
        view.clickable = Accepts(*tile);
        // Kept apart from clickable, which is also false for a tile that is merely covered.
        view.closed = type == TileEffectType::Crate || type == TileEffectType::Ice;
        if (auto* link = dynamic_cast<LinkedTileEffect*>(effect))
        {
            // Either end of the link may be this tile: for a link of A and B, A gets B and B gets
            // A.
            TileBehavior* partner =
                link->LinkedTile() == tile ? link->SecondLinkedTile() : link->LinkedTile();
            // A partner that is not in the tile list leaves view.partner at its default.
            if (auto found = indexOf.find(partner); found != indexOf.end()) view.partner = found->second;
        }
        view.layer = tile->LayerID();
        CoveringRule::AnyCoveringCell(tile->GetElementPosition(), representation->Sizes(),
                                      representation->Layers().Count(),
                                      [&](const ElementPosition& cell)
                                      {
                                          TileBehavior* over = representation->Layers()[cell].Tile();
                                          // A cell without a tile is not found in the map and adds
                                          // nothing.
                                          if (auto found = indexOf.find(over); found != indexOf.end())
                                              view.coveredBy.push_back(found->second);
                                          // Answering false keeps the search going, so coveredBy
                                          // collects the covering tiles beyond the first.
                                          return false;
                                      });
        // The point comes from the tile's cell on the grid, as in GameSession::TileScreenPoint.
        glm::vec3 screen =
            camera->WorldToScreenPoint(LevelController::GetCellWorldPosition(tile->GetElementPosition()));
        view.screenPoint = {screen.x, screen.y};
        views.push_back(std::move(view));
    }
    AutoplayPolicy::Plan plan =
        AutoplayPolicy::Assess(views, LevelController::GetDockKinds(), DockCapacity());
    // When no power-up can be used, the plan's choice is still tapped although it is not safe;
    // without a choice there is no tap.
    if (!plan.safe)
        if (std::optional<glm::vec2> powerUp = PowerUpTap()) return powerUp;
    if (!plan.choice) return std::nullopt;
    return views[*plan.choice].screenPoint;
}

void AutoplayBot::Tick()
{
    // The release takes a whole call of its own, so press and release fall in different frames. It
    // comes before the time check, or the press would be held for the full interval.
    if (releasePending)
    {
        InputActions::ReleaseAt(pressedAt);
        releasePending = false;
        return;
    }
    // Unscaled time lets the bot go on while a pause popup freezes the game's time.
    if (Time::UnscaledTime() < nextTapAt) return;
    std::optional<glm::vec2> tap = ChooseTap();
    // nextTapAt stays as it is, so the next call tries again at once.
    if (!tap) return;
    InputActions::MovePointer(*tap);
    InputActions::PressAt(*tap);
    // Kept so that the release lands where the press did, even if the target has moved since.
    pressedAt = *tap;
    releasePending = true;
    // A press at 10.00 s allows the next one from 10.45 s on.
    nextTapAt = Time::UnscaledTime() + TAP_INTERVAL;
    ++taps;
}

} // namespace Orchardine
