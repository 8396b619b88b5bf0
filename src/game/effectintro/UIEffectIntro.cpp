/*
 * Builds a popup that explains tile effects and opens it when a loaded level contains effects the
 * save does not list. Init connects the buttons and the level event, the event handler fills the
 * queue, and ShowNext takes one effect at a time from it on the following frame. Close either
 * moves on to the next queued effect or hides the page. Each effect is added to the save as its
 * note is shown, which keeps it out of later queues.
 */
#include "game/effectintro/UIEffectIntro.h"

#include "core/save/SaveController.h"
#include "core/tween/Tween.h"
#include "core/ui/UIController.h"
#include "game/effectintro/EffectIntroSave.h"
#include "game/level/controller/LevelController.h"
#include "game/level/data/LevelData.h"
#include "game/screens/ScreenKit.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

#include <algorithm>

namespace Orchardine
{
using namespace Platform;

namespace
{
// This order is also the order of the notes. An effect missing from the list gets no picture and
// is never introduced; None is left out because it has no note.
constexpr TileEffectType EFFECTS[] = {TileEffectType::Unknown, TileEffectType::Crate, TileEffectType::Ice,
                                      TileEffectType::Link};
constexpr float PLATE = 220.0f;

void Sprite(Transform& parent, const std::string& sprite, glm::vec2 position, glm::vec2 size)
{
    ScreenKit::AddImage(*ScreenKit::Node(parent, "Picture", {0.5f, 0.5f}, position, size), sprite,
                        Color::White());
}

// A tile as the board shows it: the plate with a picture on its face (the face sits a little above
// the plate's centre).
void Tile(Transform& parent, const std::string& picture, glm::vec2 position)
{
    // The plate goes in before the picture that lies on it. With a 220 plate the picture is 149.6
    // wide and sits 6.6 above the centre.
    Sprite(parent, "board/tile_plate", position, glm::vec2(PLATE));
    Sprite(parent, picture, position + glm::vec2(0, PLATE * 0.03f), glm::vec2(PLATE * 0.68f));
}

GameObject* BuildPicture(Transform& panel, TileEffectType type)
{
    GameObject* root =
        ScreenKit::Node(panel, std::string("Picture") + ToString(type), {0.5f, 0.5f}, {0, 80}, {700, 260});
    Transform& at = root->GetTransform();
    switch (type)
    {
    case TileEffectType::Unknown:
        Tile(at, "effects/unknown", {0, 0});
        break;
    case TileEffectType::Crate:
        Sprite(at, "effects/crate", {0, 0}, glm::vec2(PLATE));
        break;
    case TileEffectType::Ice:
        Tile(at, "tiles/apple", {0, 0});
        Sprite(at, "effects/ice_0", {0, 0}, glm::vec2(PLATE));
        break;
    case TileEffectType::Link:
        // The plates are 220 wide and centred at -125 and 125, which leaves a gap of 30 between
        // them. The link is 220 wide, so it reaches from -110 to 110 and overlaps both.
        Tile(at, "tiles/cherry", {-125, 0});
        Tile(at, "tiles/cherry", {125, 0});
        Sprite(at, "effects/link", {0, 0}, {220, 88});
        break;
    case TileEffectType::None:
        break;
    }
    // All pictures share one place on the panel, so each starts hidden until ShowNext turns on the
    // one it needs.
    root->SetActive(false);
    return root;
}
} // namespace

UIEffectIntro* UIEffectIntro::Build(Transform& uiRoot)
{
    GameObject* root = ScreenKit::PageRoot(uiRoot, "UIEffectIntro", 35);
    auto* page = root->AddComponent<UIEffectIntro>();
    // Added before the panel so that it lies behind the note.
    GameObject* dim = ScreenKit::Stretched(root->GetTransform(), BACKGROUND);
    ScreenKit::AddImage(*dim, "", ScreenKit::DIM, true);
    auto* background = dim->AddComponent<Button>(); // a tap anywhere closes the note
    // The button covers the whole screen, so the usual press tint and shrink would make the entire
    // backdrop react to a tap.
    background->SetTintEnabled(false);
    background->SetPressedScale(1.0f);
    page->backgroundButton = background;

    GameObject* box = ScreenKit::Node(root->GetTransform(), "Panel", {0.5f, 0.5f}, {0, 40}, {880, 980});
    ScreenKit::AddImage(*box, "ui/panel", ScreenKit::CREAM);
    Transform& panel = box->GetTransform();
    GameObject* badge = ScreenKit::Node(panel, "New", {0.5f, 1.0f}, {0, -95}, {760, 80});
    ScreenKit::AddText(*badge, "NEW TILES", 54, ScreenKit::SUN);
    GameObject* title = ScreenKit::Node(panel, "EffectIntroTitle", {0.5f, 1.0f}, {0, -185}, {780, 120});
    // Left empty here, like the description; ShowNext fills in both for each note.
    page->titleText = ScreenKit::AddText(*title, "", 92, ScreenKit::BARK);
    for (TileEffectType type : EFFECTS)
        page->pictures.emplace_back(type, BuildPicture(panel, type));
    GameObject* description = ScreenKit::Node(panel, "Description", {0.5f, 0.5f}, {0, -180}, {740, 240});
    Text* text = ScreenKit::AddText(*description, "", 54, ScreenKit::BARK.WithAlpha(0.9f));
    text->SetWrapping(true);
    page->descriptionText = text;
    page->closeButton = ScreenKit::AddButton(panel, CLOSE_BUTTON, "Got it", ScreenKit::GREEN, {0.5f, 0.0f},
                                             {0, 130}, {460, 170});
    return page;
}

// Changes neither argument. Effects are compared by their ToString names, so changing one of those
// names would make its note appear again for players who have seen it.
std::vector<TileEffectType> UIEffectIntro::NewEffects(const LevelData& level, const EffectIntroSave& save)
{
    std::vector<TileEffectType> effects;
    for (TileEffectType type : EFFECTS)
        if (level.HasEffect(type) && std::find(save.shownEffects.begin(), save.shownEffects.end(),
                                               ToString(type)) == save.shownEffects.end())
            effects.push_back(type);
    return effects;
}

// An empty string is returned for None, so callers never get a null pointer.
const char* UIEffectIntro::Title(TileEffectType type)
{
    switch (type)
    {
    case TileEffectType::Unknown:
        return "Hidden tiles";
    case TileEffectType::Crate:
        return "Crates";
    case TileEffectType::Ice:
        return "Ice";
    case TileEffectType::Link:
        return "Linked tiles";
    case TileEffectType::None:
        break;
    }
    return "";
}

const char* UIEffectIntro::Description(TileEffectType type)
{
    switch (type)
    {
    case TileEffectType::Unknown:
        return "A hidden tile keeps its picture to itself until you pick it.";
    case TileEffectType::Crate:
        return "A crate can't be picked. Pick any tile while the crate is uncovered and it breaks open.";
    case TileEffectType::Ice:
        return "Frozen tiles can't be picked. Each tile you pick cracks the uncovered ice until it frees "
               "the tile.";
    case TileEffectType::Link:
        return "Chained tiles go together: once both are uncovered, picking one sends both to the dock.";
    case TileEffectType::None:
        break;
    }
    return "";
}

void UIEffectIntro::Init()
{
    // OnLevelLoaded gives up while `save` is null, so it is fetched before the level event is
    // connected.
    save = SaveController::GetSaveObject<EffectIntroSave>(EffectIntroSave::KEY);
    if (Button* button = closeButton.Get()) button->OnClick().Subscribe([this] { Close(); });
    if (Button* button = backgroundButton.Get()) button->OnClick().Subscribe([this] { Close(); });
    // The handler captures `this`, so the id is kept for OnDestroy to remove it before the page is
    // gone.
    levelListener = LevelController::LevelLoaded.Subscribe([this](int) { OnLevelLoaded(); });
}

void UIEffectIntro::OnDestroy()
{
    LevelController::LevelLoaded.Unsubscribe(levelListener); // the event outlives the scene
}

void UIEffectIntro::OnLevelLoaded()
{
    const LevelData* level = LevelController::Level();
    // Leaving early while a note is displayed protects the queue being worked through. Effects
    // skipped this way are not recorded, so a later level can still introduce them.
    if (!save || !level || LevelController::IsCustomLevel() || IsPageDisplayed()) return;
    // Replaces the old queue instead of adding to it, so only effects of the level just loaded are
    // announced.
    queue = NewEffects(*level, *save);
    if (queue.empty()) return;
    // Next frame: the game screen opens in the same call as the level, and the note goes over it.
    WeakRef<UIEffectIntro> self(this);
    // The page may be destroyed before the next frame, so the callback holds a weak reference and
    // does nothing if it is gone.
    Tween::NextFrame(
        [self]
        {
            if (UIEffectIntro* page = self.Get()) page->ShowNext();
        },
        0, true);
}

void UIEffectIntro::ShowNext()
{
    // Two levels loaded before the next frame schedule two calls, and the second can find the
    // queue already used up.
    if (queue.empty()) return;
    shown = queue.front();
    queue.erase(queue.begin());
    // Recorded as soon as it is shown: a player who quits on the note has seen it.
    save->shownEffects.emplace_back(ToString(shown));
    // The list was changed directly in the save object, so the controller has to be told that
    // there is something to write.
    SaveController::MarkAsSaveIsRequired();
    if (Text* text = titleText.Get()) text->SetText(Title(shown));
    if (Text* text = descriptionText.Get()) text->SetText(Description(shown));
    // Turns the previous note's picture off in the same pass that turns the new one on.
    for (auto& [type, picture] : pictures)
        if (GameObject* object = picture.Get()) object->SetActive(type == shown);
    // Coming from Close the page is already open, and only its contents change.
    if (!IsPageDisplayed()) UIController::ShowPage(this);
}

void UIEffectIntro::OnShow()
{
    NotifyOpened();
}

// Both buttons lead here. A tap that arrives when the page is not displayed is ignored, so it
// neither plays the sound nor uses up a queued note.
void UIEffectIntro::Close()
{
    if (!IsPageDisplayed()) return;
    ScreenKit::PlayButtonSound();
    // For a level that brings crates and ice, the first close swaps the crate note for the ice
    // note with the page still open, and the second hides it.
    if (!queue.empty())
    {
        ShowNext();
        return;
    }
    // Reset so that ShownEffect reports None once the last note is closed.
    shown = TileEffectType::None;
    UIController::HidePage(this);
}

} // namespace Orchardine
