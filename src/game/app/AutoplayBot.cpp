#include "game/app/AutoplayBot.h"

#include "core/reward/UIRewardsPopup.h"
#include "core/startup/GameLoading.h"
#include "core/ui/UIController.h"
#include "game/app/InterfaceLookup.h"
#include "game/autoplay/AutoplayPolicy.h"
#include "game/level/controller/LevelController.h"
#include "game/level/dock/DockBehavior.h"
#include "game/level/dock/SlotBehavior.h"
#include "game/level/tile/TileBehavior.h"
#include "game/level/tile/TileEffect.h"
#include "game/screens/EconomyLayouts.h"
#include "game/screens/UIComplete.h"
#include "game/screens/UIGame.h"
#include "game/screens/UIGameOver.h"
#include "game/screens/UIMainMenu.h"
#include "modules/currency/CurrencyController.h"
#include "modules/lives/LivesSystem.h"
#include "modules/lives/UIAddLivesPanel.h"
#include "modules/lives/UILevelQuitPopUp.h"
#include "platform/core/Time.h"
#include "platform/input/InputActions.h"
#include "platform/render/Camera.h"

#include <glm/common.hpp>

#include <cmath>

namespace Orchardine
{
using namespace Platform;

namespace
{
// Whether a tap on the tile would be taken (not blocked, allowed by its effect).
bool Accepts(const ElementPosition& position)
{
    TileBehavior* tile = LevelController::GetTile(position);
    if (!tile || tile->IsBlocked() || !tile->IsClickable()) return false;
    TileEffect* effect = tile->Effect();
    return !effect || effect->IsClickAllowed();
}

template <class Page> bool Shown()
{
    Page* page = UIController::Instance() ? UIController::GetPage<Page>() : nullptr;
    return page && page->IsPageDisplayed();
}
} // namespace

std::optional<glm::vec2> AutoplayBot::ChooseTap() const
{
    // A player waits for the loading screen to go: it still covers the menu while it fades.
    if (GameLoading::IsActive()) return std::nullopt;
    // Pop-ups first, as they cover the pages: take what was granted, never leave a level, and
    // without lives refill them with coins or wait until one is back.
    if (Shown<UIRewardsPopup>()) return InterfaceLookup::PressableButton(EconomyLayouts::REWARDS_BACKGROUND);
    if (Shown<UILevelQuitPopUp>()) return InterfaceLookup::PressableButton(EconomyLayouts::QUIT_CLOSE_BUTTON);
    if (Shown<UIAddLivesPanel>())
    {
        if (!LivesSystem::IsFull() &&
            CurrencyController::HasAmount(CurrencyType::Coins, EconomyLayouts::REFILL_PRICE))
            return InterfaceLookup::PressableButton(EconomyLayouts::REFILL_COINS_BUTTON);
        if (LivesSystem::Lives() >= 1)
            return InterfaceLookup::PressableButton(EconomyLayouts::ADD_LIVES_CLOSE_BUTTON);
        return std::nullopt;
    }
    // The pages around a level: go on to the next level, try again, or start playing.
    if (Shown<UIComplete>()) return InterfaceLookup::PressableButton(UIComplete::NEXT_BUTTON);
    if (Shown<UIGameOver>()) return InterfaceLookup::PressableButton(UIGameOver::REPLAY_BUTTON);
    if (Shown<UIMainMenu>() && !LevelController::IsLevelLoaded())
        return InterfaceLookup::PressableButton(UIMainMenu::PLAY_BUTTON);
    if (!Shown<UIGame>() || !LevelController::IsLevelLoaded() || LevelController::IsBusy() ||
        !LevelController::IsRaycastEnabled())
        return std::nullopt;

    Camera* camera = Camera::Main();
    if (!camera) return std::nullopt;
    std::vector<LevelController::BoardTileInfo> board = LevelController::GetBoardTiles();
    std::vector<glm::vec3> world;
    world.reserve(board.size());
    for (const auto& tile : board)
        world.push_back(LevelController::GetCellWorldPosition(tile.position));
    // Neighbouring layers are half a cell apart: a tile stands over the (up to four) tiles of the
    // layer below whose centres lie closer than a cell.
    glm::vec3 pitch = glm::abs(LevelController::GetCellWorldPosition({1, 1, 0}) -
                               LevelController::GetCellWorldPosition({0, 0, 0}));
    std::vector<BoardTileView> views;
    views.reserve(board.size());
    for (size_t i = 0; i < board.size(); ++i)
    {
        const auto& tile = board[i];
        BoardTileView view;
        view.kind = tile.effect == TileEffectType::Unknown ? -1 : tile.kind;
        // Uncovered is not enough: a crate, ice or a link whose partner is covered refuses the tap.
        view.clickable = tile.clickable && Accepts(tile.position);
        view.layer = tile.position.layerId;
        for (size_t k = 0; k < board.size(); ++k)
            if (board[k].position.layerId == tile.position.layerId + 1 && !board[k].clickable &&
                std::abs(world[k].x - world[i].x) < 0.75f * pitch.x &&
                std::abs(world[k].y - world[i].y) < 0.75f * pitch.y)
                ++view.covers;
        glm::vec3 screen = camera->WorldToScreenPoint(world[i]);
        view.screenPoint = {screen.x, screen.y};
        views.push_back(view);
    }
    std::optional<size_t> choice =
        AutoplayPolicy::Choose(views, LevelController::GetDockKinds(), DockBehavior::REGULAR_SLOTS_COUNT);
    if (!choice) return std::nullopt;
    return views[*choice].screenPoint;
}

void AutoplayBot::Tick()
{
    if (releasePending)
    {
        InputActions::ReleaseAt(pressedAt);
        releasePending = false;
        return;
    }
    if (Time::UnscaledTime() < nextTapAt) return;
    std::optional<glm::vec2> tap = ChooseTap();
    if (!tap) return;
    InputActions::MovePointer(*tap);
    InputActions::PressAt(*tap);
    pressedAt = *tap;
    releasePending = true;
    nextTapAt = Time::UnscaledTime() + TAP_INTERVAL;
    ++taps;
}

} // namespace Orchardine
