/*
 * Turns a level index and the player's progress into a button's look, and a tap into an event
 * carrying that index. Awake connects the tap, Init picks one of the three looks that the subclass
 * draws, and OnButtonClicked drops drags before it raises the shared event.
 */
#include "game/map/MapLevelAbstractBehavior.h"

#include "core/audio/AudioController.h"
#include "game/map/MapBehavior.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

#include <string>

namespace Orchardine
{

void MapLevelAbstractBehavior::Awake()
{
    if (Platform::Button* tappable = button.Get())
        tappable->OnClick().Subscribe([this] { OnButtonClicked(); });
}

void MapLevelAbstractBehavior::Init(int id)
{
    levelId = id;
    if (Platform::Text* text = levelNumber.Get()) text->SetText(std::to_string(id + 1));
    if (Platform::Button* tappable = button.Get())
        tappable->GetGameObject().SetName(BUTTON_NAME + std::to_string(id + 1));
    // With 5 reached, ids 0 to 4 are completed, 5 is current and 6 onwards are locked.
    int reached = MapBehavior::MaxLevelReached();
    if (id < reached)
        InitOpen();
    else if (id == reached)
        InitCurrent();
    else
        InitClose();
}

void MapLevelAbstractBehavior::OnButtonClicked()
{
    // A press that scrolled the map is a drag, not a tap, even when it ends over the button.
    if (MapBehavior* map = MapBehavior::Instance(); map && map->PressMovedMap()) return;
    AudioController::PlaySound("button_sound", 1.0f);
    if (OnLevelClicked.Count() > 0) OnLevelClicked.Invoke(levelId);
}

} // namespace Orchardine
