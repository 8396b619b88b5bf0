#include "game/app/AutoplayBot.h"

#include "core/ui/UIController.h"
#include "game/app/InterfaceLookup.h"
#include "game/autoplay/AutoplayPolicy.h"
#include "game/level/controller/LevelController.h"
#include "game/level/dock/DockBehavior.h"
#include "game/level/dock/SlotBehavior.h"
#include "game/screens/UIComplete.h"
#include "game/screens/UIGame.h"
#include "game/screens/UIGameOver.h"
#include "game/screens/UIMainMenu.h"
#include "platform/core/Time.h"
#include "platform/input/InputActions.h"
#include "platform/render/Camera.h"

namespace Orchardine
{
using namespace Platform;

namespace
{
template <class Page> bool Shown()
{
    Page* page = UIController::Instance() ? UIController::GetPage<Page>() : nullptr;
    return page && page->IsPageDisplayed();
}
} // namespace

std::optional<glm::vec2> AutoplayBot::ChooseTap() const
{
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
    std::vector<BoardTileView> views;
    views.reserve(board.size());
    for (const auto& tile : board)
    {
        BoardTileView view;
        view.kind = tile.effect == TileEffectType::Unknown ? -1 : tile.kind;
        view.clickable = tile.clickable;
        view.layer = tile.position.layerId;
        for (const auto& other : board) // what lies below: every tile this one keeps covered
            if (other.position.layerId > tile.position.layerId && !other.clickable &&
                std::abs(other.position.x - tile.position.x) <= 1 && std::abs(other.position.y - tile.position.y) <= 1)
                ++view.covers;
        glm::vec3 screen = camera->WorldToScreenPoint(LevelController::GetCellWorldPosition(tile.position));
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
